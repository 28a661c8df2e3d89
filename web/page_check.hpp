// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "machine/host.hpp"

namespace web {

// What checks a fast run of the page's game. The shipped game has nothing here
// (page_check_none.cpp); the check build of the page (web/CMakeLists.txt, never shipped)
// fingerprints the run with the rig's recipe, so the page's tests and the benchmark can
// hold the page to the native build's expect files.
class PageCheck {
 public:
  virtual ~PageCheck() = default;
  // The host the game is to run on: `inner`, or a fingerprinting host in front of it
  // whose last frame is `last_frame`.
  virtual machine::Host& Wrap(machine::Host& inner, std::uint64_t last_frame) = 0;
  // The fingerprint as the expect files write it, "key value" a line; empty in the
  // shipped game.
  virtual std::string Found() const = 0;
};

std::unique_ptr<PageCheck> MakePageCheck();

}  // namespace web

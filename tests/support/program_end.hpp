// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "machine/program_end.hpp"

namespace testing_support {

// The exit status with which `body` ended the program, or nothing when it returned.
std::optional<int> EndStatus(const auto& body) {
  try {
    body();
  } catch (const machine::ProgramEnd& end) {
    return end.status;
  }
  return std::nullopt;
}

// What an `Error` that `action` threw says; empty when it threw none.
template <typename Error>
std::string ErrorOf(const auto& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace testing_support

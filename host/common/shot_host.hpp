// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/common/forwarding_host.hpp"
#include "host/common/frame_rgb.hpp"

namespace host {

// One --shot: the frame taken at the start of retrace `retrace`, written to `file`.
struct ShotRequest {
  std::uint64_t retrace = 0;
  std::filesystem::path file;
  friend bool operator==(const ShotRequest&, const ShotRequest&) = default;
};

// Stands in front of another host and writes the requested frames as PNG files, unscaled,
// as the player sees them. Everything else goes straight to the inner host.
class ShotHost : public ForwardingHost {
 public:
  ShotHost(machine::Host& inner, std::vector<ShotRequest> shots);

  void FrameTaken(const machine::FrameView& frame) override;

  // One line for each shot that was not written: a file that failed, or a retrace the
  // program never reached. Ask after the run.
  std::vector<std::string> Failures() const;

 private:
  std::vector<ShotRequest> pending_;
  std::vector<std::string> failures_;
  RgbImage picture_;
};

}  // namespace host

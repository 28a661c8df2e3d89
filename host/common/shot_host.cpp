// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/shot_host.hpp"

#include <algorithm>
#include <utility>

#include "host/common/png_file.hpp"

namespace host {

// Compares each passing frame's retrace with the pending requests, writes the matching ones as PNG
// files and then forwards the frame. A request leaves `pending_` once its retrace has come, even
// if the write failed, so Failures can join the recorded write errors with whatever is still
// pending.
ShotHost::ShotHost(machine::Host& inner, std::vector<ShotRequest> shots)
    : ForwardingHost(inner), pending_(std::move(shots)) {}

void ShotHost::FrameTaken(const machine::FrameView& frame) {
  bool converted = false;
  for (const ShotRequest& shot : pending_) {
    if (shot.retrace != frame.retrace)
      continue;
    // Requests for the same retrace share one conversion.
    if (!converted)
      FrameToRgb(frame, picture_);
    converted = true;
    const std::string error = WritePng(shot.file, picture_);
    if (!error.empty()) {
      failures_.push_back("cannot write shot " + shot.file.string() + ": " + error);
    }
  }
  if (converted) {
    // Erased only after the loop, which is still iterating over `pending_`.
    std::erase_if(pending_, [&](const ShotRequest& shot) { return shot.retrace == frame.retrace; });
  }
  inner().FrameTaken(frame);
}

std::vector<std::string> ShotHost::Failures() const {
  std::vector<std::string> lines = failures_;
  for (const ShotRequest& shot : pending_) {
    lines.push_back("shot " + shot.file.string() + " not taken: the program ended before retrace " +
                    std::to_string(shot.retrace));
  }
  return lines;
}

}  // namespace host

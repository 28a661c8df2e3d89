// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>

#include "host/headless/headless_host.hpp"
#include "machine/default_palette.hpp"

namespace gfx_test {

// The DAC as each frame showed it, by retrace number. A frame is taken at the start of
// its retrace, so it shows what was written after the previous retrace ended.
class DacFrames {
 public:
  explicit DacFrames(host::HeadlessHost& host) {
    host.OnFrame([this](const machine::FrameView& frame) { frames_[frame.retrace] = *frame.dac; });
  }
  const machine::DacPalette& At(std::uint64_t retrace) const { return frames_.at(retrace); }

 private:
  std::map<std::uint64_t, machine::DacPalette> frames_;
};

inline bool AllBlack(const machine::DacPalette& dac) {
  for (const machine::Rgb6& entry : dac) {
    if (entry != machine::Rgb6{})
      return false;
  }
  return true;
}

}  // namespace gfx_test

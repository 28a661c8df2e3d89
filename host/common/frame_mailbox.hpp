// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "machine/host.hpp"

namespace host {

// A frame that outlives the machine's call: the pixels and the DAC copied out.
struct FrameCopy {
  std::uint64_t retrace = 0;
  bool graphics = false;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  machine::DacPalette dac{};

  void CopyFrom(const machine::FrameView& frame);
  // The same picture: mode, pixels and palette; the retrace number does not count.
  bool ShowsSameAs(const machine::FrameView& frame) const;
  machine::FrameView View() const;
};

// Hands the newest frame from the game's thread to the thread that shows it. A frame
// that looks like the one posted before it is not posted again, so an idle screen costs
// the presenting thread nothing.
class FrameMailbox {
 public:
  // Game thread. True when the frame was new and is now waiting.
  bool Post(const machine::FrameView& frame);
  // Presenting thread. True, with the newest frame in `into`, when one came since the
  // last call; frames in between are skipped.
  bool TakeNewest(FrameCopy& into);

 private:
  FrameCopy last_posted_;  // the game thread's own
  std::mutex mutex_;
  FrameCopy waiting_;
  bool fresh_ = false;
};

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/common/colour_presets.hpp"
#include "host/common/forwarding_host.hpp"

namespace host {

// Shows the frames to the hosts behind it in a colour preset: each frame goes on with
// its DAC turned into the preset's colours, so the window, its screenshots and the page
// show what the player chose. The hosts in front (the shots, the recording) and the
// machine keep the VGA's own colours.
class ColourHost : public ForwardingHost {
 public:
  ColourHost(machine::Host& inner, ColourPreset preset) : ForwardingHost(inner), map_(preset) {}

  // From the next frame on (the page's colours control); works the preset's colours out
  // anew, which takes a moment.
  void SetPreset(ColourPreset preset);

  void FrameTaken(const machine::FrameView& frame) override;

 private:
  ColourMap map_;
  machine::DacPalette shown_{};
  machine::DacPalette last_in_{};
  bool have_last_ = false;
};

}  // namespace host

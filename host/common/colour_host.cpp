// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/colour_host.hpp"

namespace host {

void ColourHost::SetPreset(ColourPreset preset) {
  if (preset == map_.Preset())
    return;
  map_ = ColourMap(preset);
  have_last_ = false;
}

void ColourHost::FrameTaken(const machine::FrameView& frame) {
  if (map_.Preset() == ColourPreset::kNormal || frame.dac == nullptr) {
    inner().FrameTaken(frame);
    return;
  }
  // Most frames keep the palette of the one before; only fades change it.
  if (!have_last_ || last_in_ != *frame.dac) {
    map_.Apply(*frame.dac, shown_);
    last_in_ = *frame.dac;
    have_last_ = true;
  }
  machine::FrameView view = frame;
  view.dac = &shown_;
  inner().FrameTaken(view);
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/frame_mailbox.hpp"

#include <algorithm>
#include <utility>

namespace host {

// Copies frames out of the machine and passes the newest across threads. Post compares with its
// own last copy first, and takes the lock only to fill the waiting frame; TakeNewest swaps that
// frame out under the same lock.
void FrameCopy::CopyFrom(const machine::FrameView& frame) {
  retrace = frame.retrace;
  graphics = frame.graphics;
  width = frame.width;
  height = frame.height;
  pixels.assign(frame.pixels.begin(), frame.pixels.end());
  dac = frame.dac ? *frame.dac : machine::DacPalette{};
}

bool FrameCopy::ShowsSameAs(const machine::FrameView& frame) const {
  const machine::DacPalette& other = frame.dac ? *frame.dac : machine::DacPalette{};
  return graphics == frame.graphics && width == frame.width && height == frame.height &&
         dac == other &&
         std::equal(pixels.begin(), pixels.end(), frame.pixels.begin(), frame.pixels.end());
}

// The view's palette pointer leads into this copy, which must outlive it.
machine::FrameView FrameCopy::View() const {
  return {.retrace = retrace,
          .graphics = graphics,
          .width = width,
          .height = height,
          .pixels = pixels,
          .dac = &dac};
}

bool FrameMailbox::Post(const machine::FrameView& frame) {
  if (last_posted_.ShowsSameAs(frame))
    return false;
  last_posted_.CopyFrom(frame);
  const std::lock_guard lock(mutex_);
  waiting_ = last_posted_;  // reuses the pixel buffer's capacity
  fresh_ = true;
  return true;
}

bool FrameMailbox::TakeNewest(FrameCopy& into) {
  const std::lock_guard lock(mutex_);
  if (!fresh_)
    return false;
  // The caller's old frame goes back into waiting_, so the next Post can reuse its buffer.
  std::swap(into, waiting_);
  fresh_ = false;
  return true;
}

}  // namespace host

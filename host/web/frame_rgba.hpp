// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "host/common/frame_mailbox.hpp"
#include "host/common/frame_rgb.hpp"

namespace host::web {

// A frame as a canvas's ImageData wants it: red, green, blue and an opaque alpha per
// pixel, in the colours every host shows (the start-up text screen as black 320x200).
// `rgb` is kept between calls, so converting allocates nothing; its size is the picture's.
void FrameToRgba(const FrameCopy& frame, RgbImage& rgb, std::vector<std::uint8_t>& into);

}  // namespace host::web

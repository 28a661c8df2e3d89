// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "host/common/frame_rgb.hpp"
#include "host/common/picture_layout.hpp"
#include "host/common/presentation.hpp"

namespace host {

// The player's screenshots (F12): the picture as the window shows it, at its shape and
// at least 960x720, whatever the window's size.

// The smallest whole multiple k of the picture's width whose shown size (at 4:3 for
// 320x200, or square) is at least 960x720: 960x720, 1280x800 with square pixels,
// 1280x960 for 640x480.
Size ScreenshotSize(Size picture, bool square_pixels);

// `picture` drawn at ScreenshotSize as the window draws it: sharp, nearest or with the
// CRT look as chosen; integer scaling, which would leave borders, is drawn sharp.
RgbImage ScreenshotOf(const RgbImage& picture, const Presentation& presentation);

// Writes `shot` into `folder` (made when missing) as "dravick2-YYYYMMDD-HHMMSS.png" of
// the local time `when`, with "-2", "-3", ... when that name is taken; never over a file.
// Returns an empty string and the file in `written`, or what went wrong.
std::string SaveScreenshot(const RgbImage& shot, const std::filesystem::path& folder,
                           std::chrono::system_clock::time_point when,
                           std::filesystem::path& written);

}  // namespace host

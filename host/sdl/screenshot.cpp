// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/screenshot.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <system_error>

#include "host/common/png_file.hpp"
#include "host/sdl/software_scaler.hpp"

namespace host {

// Renders a picture off screen at a size of its own and saves it as a PNG named after the time.
// ScreenshotOf asks ScreenshotSize for the size, lets SoftwareScaler draw into 32-bit pixels and
// repacks them as RGB bytes; SaveScreenshot then makes the folder and offers WriteNewPng a list of
// names. Failures to save come back as text.
Size ScreenshotSize(Size picture, bool square_pixels) {
  if (picture.w <= 0 || picture.h <= 0)
    return {};
  const double aspect = PixelAspect(picture, square_pixels);
  // Both sides grow with k until both are large enough. 320x200 at 4:3 stops at k = 3; with square
  // pixels k = 3 gives only 960x600, so k = 4 is taken.
  for (int k = 1;; ++k) {
    const Size shown{picture.w * k, static_cast<int>(std::lround(picture.h * k * aspect))};
    if (shown.w >= 960 && shown.h >= 720)
      return shown;
  }
}

RgbImage ScreenshotOf(const RgbImage& picture, const Presentation& presentation) {
  const Size size = ScreenshotSize({picture.width, picture.height}, presentation.square_pixels);
  RgbImage shot{size.w, size.h, {}};
  if (size.w <= 0)
    return shot;
  const Scaling scaling =
      presentation.scaling == Scaling::kInteger ? Scaling::kSharp : presentation.scaling;
  SoftwareScaler scaler(scaling, presentation.square_pixels);
  scaler.SetPicture(picture);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.w) *
                                    static_cast<std::size_t>(size.h));
  // The shifts 16, 8 and 0 have to agree with the unpacking below, where 0x336699 becomes the
  // bytes 0x33, 0x66, 0x99.
  scaler.Draw(reinterpret_cast<std::uint8_t*>(pixels.data()), size.w * 4, size, {16, 8, 0}, true);
  shot.rgb.resize(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    shot.rgb[i * 3] = static_cast<std::uint8_t>(pixels[i] >> 16);
    shot.rgb[i * 3 + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
    shot.rgb[i * 3 + 2] = static_cast<std::uint8_t>(pixels[i]);
  }
  return shot;
}

std::string SaveScreenshot(const RgbImage& shot, const std::filesystem::path& folder,
                           std::chrono::system_clock::time_point when,
                           std::filesystem::path& written) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A folder that already exists is no error. The error_code overloads report file system failures
  // here instead of throwing.
  if (error || !std::filesystem::is_directory(folder, error))
    return "cannot make the folder " + folder.string();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
#ifdef _WIN32
  // The two functions take their arguments in opposite order; both fill our own tm rather than a
  // buffer shared between threads.
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("dravick2-") + stamp;
  std::vector<std::filesystem::path> names;
  // The plain name comes first, then "-2" up to "-999".
  for (int n = 1; n < 1000; ++n)
    names.push_back(folder / (base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png"));
  // Cleared first, because a path still empty after a call without failure is what tells that
  // every name was taken.
  written.clear();
  if (std::string failure = WriteNewPng(names, shot, written); !failure.empty())
    return names.front().string() + ": " + failure;
  if (written.empty())
    return "too many screenshots of " + base + " in " + folder.string();
  return {};
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/display.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "machine/machine.hpp"

namespace machine {

namespace {

// An image block starts with two little-endian words: width in bits, height.
constexpr std::size_t kImageHeaderBytes = 4;
constexpr int kBitsPerPixel = 8;

unsigned ReadWord(std::span<const std::uint8_t> block, std::size_t at) {
  return static_cast<unsigned>(block[at]) | static_cast<unsigned>(block[at + 1]) << 8;
}

void WriteWord(std::span<std::uint8_t> block, std::size_t at, std::int64_t value) {
  block[at] = static_cast<std::uint8_t>(value & 0xFF);
  block[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The surface keeps the bits its mode has: 8 in the 256-colour mode, 4 in the
// 16-colour mode (whose highest colour, 15, is the mask).
std::uint8_t PixelValue(const Vga& vga, int colour) {
  return static_cast<std::uint8_t>(colour & vga.Geometry().highest_colour);
}

// Whether the w x h rectangle at (x, y) lies wholly on the surface; w, h >= 1.
bool WhollyOnSurface(const Vga& vga, std::int64_t x, std::int64_t y, std::int64_t w,
                     std::int64_t h) {
  const ModeGeometry& g = vga.Geometry();
  return x >= 0 && y >= 0 && x + w <= g.width && y + h <= g.height;
}

std::string Rectangle(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  return std::to_string(w) + "x" + std::to_string(h) + " at (" + std::to_string(x) + ", " +
         std::to_string(y) + ")";
}

// One row of pixels from x1 to x2 (either order), the part on the surface.
void HorizontalLine(Vga& vga, int y, int x1, int x2, std::uint8_t value) {
  const ModeGeometry& g = vga.Geometry();
  if (y < 0 || y >= g.height)
    return;
  const int from = std::max(std::min(x1, x2), 0);
  const int to = std::min(std::max(x1, x2), g.width - 1);
  for (int x = from; x <= to; ++x) vga.At(x, y) = value;
}

void VerticalLine(Vga& vga, int x, int y1, int y2, std::uint8_t value) {
  const ModeGeometry& g = vga.Geometry();
  if (x < 0 || x >= g.width)
    return;
  const int from = std::max(std::min(y1, y2), 0);
  const int to = std::min(std::max(y1, y2), g.height - 1);
  for (int y = from; y <= to; ++y) vga.At(x, y) = value;
}

}  // namespace

void Display::SetMode(VideoMode mode) {
  if (machine_.vga().SetMode(mode, machine_.clock())) {
    machine_.text().ResetForMode();
    machine_.host().TextWritten({TextEvent::Kind::kCleared, 0, 0, {}, false});
  }
}

void Display::PutImage(int x, int y, std::span<const std::uint8_t> image) {
  if (image.size() < kImageHeaderBytes) {
    machine_.FatalError(ErrorCode::kIllegalFunctionCall, Service::kPutImage,
                        "PutImage: image block of " + std::to_string(image.size()) + " bytes");
  }
  const std::int64_t width = ReadWord(image, 0) / kBitsPerPixel;
  const std::int64_t height = ReadWord(image, 2);
  // An empty sprite slot draws nothing, wherever it is put.
  if (width == 0 || height == 0)
    return;
  if (static_cast<std::int64_t>(image.size() - kImageHeaderBytes) < width * height) {
    machine_.FatalError(ErrorCode::kIllegalFunctionCall, Service::kPutImage,
                        "PutImage: image block of " + std::to_string(image.size()) +
                            " bytes is too short for " + Rectangle(x, y, width, height));
  }
  Vga& vga = machine_.vga();
  if (!WhollyOnSurface(vga, x, y, width, height)) {
    machine_.FatalError(
        ErrorCode::kIllegalFunctionCall, Service::kPutImage,
        "PutImage: image " + Rectangle(x, y, width, height) + " does not lie on the screen");
  }
  const auto pixels = image.subspan(kImageHeaderBytes);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      vga.At(x + column, y + row) =
          PixelValue(vga, pixels[static_cast<std::size_t>(row * width + column)]);
    }
  }
}

void Display::GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> destination) {
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const std::int64_t width = static_cast<std::int64_t>(std::max(x1, x2)) - left + 1;
  const std::int64_t height = static_cast<std::int64_t>(std::max(y1, y2)) - top + 1;
  // Capacity first; the division keeps a huge rectangle from overflowing w * h.
  const bool fits =
      destination.size() >= kImageHeaderBytes &&
      static_cast<std::int64_t>(destination.size() - kImageHeaderBytes) / width >= height;
  if (!fits) {
    machine_.FatalError(ErrorCode::kIllegalFunctionCall, Service::kGetImage,
                        "GetImage: " + std::to_string(destination.size()) + " bytes cannot hold " +
                            Rectangle(left, top, width, height));
  }
  const Vga& vga = machine_.vga();
  if (!WhollyOnSurface(vga, left, top, width, height)) {
    machine_.FatalError(
        ErrorCode::kIllegalFunctionCall, Service::kGetImage,
        "GetImage: " + Rectangle(left, top, width, height) + " does not lie on the screen");
  }
  WriteWord(destination, 0, width * kBitsPerPixel);
  WriteWord(destination, 2, height);
  std::size_t at = kImageHeaderBytes;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) destination[at++] = machine_.vga().At(x, y);
  }
}

void Display::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  Vga& vga = machine_.vga();
  const std::uint8_t value = PixelValue(vga, colour);
  HorizontalLine(vga, y1, x1, x2, value);
  HorizontalLine(vga, y2, x1, x2, value);
  VerticalLine(vga, x1, y1, y2, value);
  VerticalLine(vga, x2, y1, y2, value);
}

void Display::FillBox(int x1, int y1, int x2, int y2, int colour) {
  Vga& vga = machine_.vga();
  const ModeGeometry& g = vga.Geometry();
  if (g.width == 0 || g.height == 0)
    return;  // the start-up text screen has no pixels
  // Corners are moved onto the surface first, so a box wholly off one edge still
  // paints the edge line it was moved onto.
  const int left = std::clamp(std::min(x1, x2), 0, g.width - 1);
  const int right = std::clamp(std::max(x1, x2), 0, g.width - 1);
  const int top = std::clamp(std::min(y1, y2), 0, g.height - 1);
  const int bottom = std::clamp(std::max(y1, y2), 0, g.height - 1);
  const std::uint8_t value = PixelValue(vga, colour);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) vga.At(x, y) = value;
  }
  if (value == 0 && left == 0 && top == 0 && right == g.width - 1 && bottom == g.height - 1)
    machine_.host().TextWritten({TextEvent::Kind::kCleared, 0, 0, {}, false});
}

void Display::SetPixel(int x, int y, int colour) {
  Vga& vga = machine_.vga();
  if (vga.OnSurface(x, y))
    vga.At(x, y) = PixelValue(vga, colour);
}

int Display::GetPixel(int x, int y) const {
  Vga& vga = machine_.vga();
  return vga.OnSurface(x, y) ? vga.At(x, y) : -1;
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the game's own frames does a screenshot of its window show? Each pixel of a
// frame is compared with the window's pixel at the centre of the place where the window
// draws it, laid out as the window lays out its picture.
//
//   e2e_frame_match [--scale sharp|nearest|integer] [--square-pixels]
//                   [--max-differing N] [--save-sampled OUT.png] WINDOW.png FRAME.png...
//
// Prints the frame that differs in the fewest pixels and that number. Exit status 0 when
// it differs in at most N pixels (default 0), 1 when no frame does, 2 for a command line
// it does not understand or a file it cannot read.

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/frame_rgb.hpp"
#include "host/common/picture_layout.hpp"
#include "host/common/png_file.hpp"
#include "host/common/presentation.hpp"
#include "machine/number_text.hpp"
#include "tests/support/read_png.hpp"

namespace {

struct Arguments {
  host::Scaling scaling = host::Scaling::kSharp;
  bool square_pixels = false;
  long max_differing = 0;
  std::filesystem::path save_sampled;
  std::filesystem::path window;
  std::vector<std::filesystem::path> frames;
};

std::optional<Arguments> Parse(const std::vector<std::string>& args) {
  Arguments parsed;
  std::vector<std::filesystem::path> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--scale" && has_value) {
      const auto scaling = host::ScalingFromName(args[++i]);
      if (!scaling)
        return std::nullopt;
      parsed.scaling = *scaling;
    } else if (arg == "--square-pixels") {
      parsed.square_pixels = true;
    } else if (arg == "--max-differing" && has_value) {
      const auto max_differing = machine::NumberFrom<decltype(parsed.max_differing)>(args[++i]);
      if (!max_differing || *max_differing < 0)
        return std::nullopt;
      parsed.max_differing = *max_differing;
    } else if (arg == "--save-sampled" && has_value) {
      parsed.save_sampled = args[++i];
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.size() < 2)
    return std::nullopt;
  parsed.window = files.front();
  parsed.frames.assign(files.begin() + 1, files.end());
  return parsed;
}

// The window's picture brought back to the frame's size: for each frame pixel, the window
// pixel at the centre of its place. Outside the window counts as black.
host::RgbImage Sampled(const host::RgbImage& window, const host::RgbImage& frame,
                       const Arguments& args) {
  const host::PictureLayout layout = host::LayOutPicture(
      {frame.width, frame.height}, {window.width, window.height}, args.scaling, args.square_pixels);
  host::RgbImage sampled;
  sampled.width = frame.width;
  sampled.height = frame.height;
  sampled.rgb.assign(frame.rgb.size(), 0);
  const host::Rect& t = layout.target;
  for (int y = 0; y < frame.height; ++y) {
    const int wy = t.y + static_cast<int>((2L * y + 1) * t.h / (2L * frame.height));
    for (int x = 0; x < frame.width; ++x) {
      const int wx = t.x + static_cast<int>((2L * x + 1) * t.w / (2L * frame.width));
      if (wx < 0 || wy < 0 || wx >= window.width || wy >= window.height)
        continue;
      const std::size_t from =
          (static_cast<std::size_t>(wy) * static_cast<std::size_t>(window.width) +
           static_cast<std::size_t>(wx)) *
          3;
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                              static_cast<std::size_t>(x)) *
                             3;
      for (std::size_t c = 0; c < 3; ++c) sampled.rgb[to + c] = window.rgb[from + c];
    }
  }
  return sampled;
}

long DifferingPixels(const host::RgbImage& a, const host::RgbImage& b) {
  long differing = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
      ++differing;
  }
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  const std::optional<Arguments> args = Parse(words);
  if (!args) {
    std::cerr << "usage: e2e_frame_match [--scale sharp|nearest|integer] [--square-pixels]\n"
                 "         [--max-differing N] [--save-sampled OUT.png] WINDOW.png FRAME.png...\n";
    return 2;
  }
  const auto window = testing_support::ReadPng(args->window);
  if (!window) {
    std::cerr << "e2e_frame_match: cannot read " << args->window << '\n';
    return 2;
  }

  long best = std::numeric_limits<long>::max();
  std::filesystem::path best_frame;
  host::RgbImage best_sampled;
  for (const std::filesystem::path& path : args->frames) {
    const auto frame = testing_support::ReadPng(path);
    if (!frame || frame->width <= 0 || frame->height <= 0) {
      std::cerr << "e2e_frame_match: cannot read " << path << '\n';
      return 2;
    }
    host::RgbImage sampled = Sampled(*window, *frame, *args);
    const long differing = DifferingPixels(sampled, *frame);
    if (differing < best) {
      best = differing;
      best_frame = path;
      best_sampled = std::move(sampled);
    }
  }
  std::cout << best_frame.string() << ": " << best << " of "
            << best_sampled.width * best_sampled.height << " pixels differ\n";
  if (!args->save_sampled.empty()) {
    if (const std::string error = host::WritePng(args->save_sampled, best_sampled);
        !error.empty()) {
      std::cerr << "e2e_frame_match: " << error << '\n';
      return 2;
    }
  }
  return best <= args->max_differing ? 0 : 1;
}

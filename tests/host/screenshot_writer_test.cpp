// SPDX-License-Identifier: GPL-3.0-or-later
// F12's shots written beside the window's loop: each one whole, each said in one line.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/screenshot_writer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "rig/graphics_frame.hpp"
#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

TEST(ScreenshotWriter, WritesEachShotWholeAndSaysWhereOrWhyNot) {
  testing_support::TempFolder work;
  const std::vector<std::uint8_t> pixels(320 * 200, 4);
  const machine::DacPalette dac = machine::DefaultPalette();
  host::FrameCopy frame;
  frame.CopyFrom(rig::GraphicsFrame(320, 200, pixels, dac, 1));
  std::ostringstream said;
  {
    host::ScreenshotWriter writer({}, work.path() / "shots", said);
    writer.Take(frame);
    writer.Take(frame);  // the second waits for the first
  }                      // and the last is finished before the writer goes
  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::directory_iterator(work.path() / "shots"))
    written.push_back(entry.path());
  ASSERT_EQ(written.size(), 2u);
  for (const auto& file : written) {
    const auto shot = testing_support::ReadPng(file);
    ASSERT_TRUE(shot) << file;
    EXPECT_EQ(shot->width, 960) << file;
    EXPECT_NE(said.str().find("screenshot " + file.string() + "\n"), std::string::npos)
        << said.str();
  }

  work.Write("not-a-folder", "");
  std::ostringstream refused;
  host::ScreenshotWriter blocked({}, work.path() / "not-a-folder", refused);
  blocked.Take(frame);
  blocked.Finish();
  EXPECT_EQ(refused.str().rfind("dravick2: no screenshot: ", 0), 0u) << refused.str();
}

}  // namespace
#endif

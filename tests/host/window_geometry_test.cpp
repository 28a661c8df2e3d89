// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps between runs: the state files and the window's place in them.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/window_geometry.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/common/state_file.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using host::Rect;
using host::WindowGeometry;

TEST(StateFile, IsWrittenWholeAndReadBack) {
  testing_support::TempFolder work;
  const auto file = work.path() / "state" / "dravick2" / "window";
  const WindowGeometry kept{{-40, 30, 960, 720}, true};
  ASSERT_EQ(host::WriteStateFile(file, "The window.", host::StateOf(kept)), "");
  EXPECT_EQ(host::WindowGeometryFrom(host::ReadStateFile(file)), kept);
  // No temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(StateFile, WhatIsNotAShortRegularFileHoldsNothing) {
  testing_support::TempFolder work;
  EXPECT_TRUE(host::ReadStateFile(work.path() / "missing").empty());
  EXPECT_TRUE(host::ReadStateFile(work.path()).empty());  // a folder
  work.Write("big", "level = 3\n" + std::string(70 * 1024, '#'));
  EXPECT_TRUE(host::ReadStateFile(work.path() / "big").empty());
  EXPECT_EQ(host::WriteStateFile(work.path() / "big" / "under", "x", {}).empty(), false);
}

TEST(StateFile, KeepsOnlyWellFormedValues) {
  const host::StateValues values =
      host::ParseStateText("# comment\nx = 10\n  y=-20 # why\nwidth = 9x\nno line\n= 5\n");
  EXPECT_EQ(host::StateNumber(values, "x", 0, 100), 10);
  EXPECT_EQ(host::StateNumber(values, "y", -100, 100), -20);
  EXPECT_EQ(host::StateNumber(values, "y", 0, 100), std::nullopt);
  EXPECT_EQ(host::StateNumber(values, "width", 0, 100), std::nullopt);
  EXPECT_EQ(values.size(), 3u);
  // A window needs every value.
  EXPECT_EQ(host::WindowGeometryFrom(values), std::nullopt);
  EXPECT_EQ(host::WindowGeometryFrom(host::ParseStateText(
                "x = 1\ny = 2\nwidth = 640\nheight = 480\nfullscreen = maybe\n")),
            std::nullopt);
}

TEST(WindowGeometry, AKeptPlaceIsUsedOnlyWhereItStillFits) {
  const Rect left{0, 0, 1920, 1080}, right{1920, 0, 1280, 1024};
  const Rect both[] = {left, right};
  struct Case {
    Rect place;
    bool fits;
  };
  for (const Case& c : {
           Case{{100, 100, 960, 720}, true},
           Case{{2000, 50, 1280, 960}, true},    // on the second monitor
           Case{{-200, -100, 960, 720}, true},   // partly off, its middle on
           Case{{2500, 100, 1600, 900}, false},  // larger than the monitor its middle is on
           Case{{5000, 100, 960, 720}, false},   // a monitor that has gone
           Case{{100, 100, 200, 150}, false},    // below the least size
       }) {
    EXPECT_EQ(host::FitsDisplays(c.place, both), c.fits)
        << c.place.x << "," << c.place.y << " " << c.place.w << "x" << c.place.h;
  }
  EXPECT_FALSE(host::FitsDisplays({100, 100, 960, 720}, {}));
}

}  // namespace

#endif

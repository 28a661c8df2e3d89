// SPDX-License-Identifier: GPL-3.0-or-later
// F12's screenshots: their size and shape, their pixels, their file names.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/screenshot.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include <chrono>
#include <ctime>
#include <fstream>

#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using host::Presentation;
using host::RgbImage;
using host::Scaling;
using host::Size;

// Checks a screenshot from its size to its file: ScreenshotSize chooses the dimensions,
// ScreenshotOf draws the picture, and SaveScreenshot makes the folder, picks a free name from the
// given time and writes a PNG. SaveScreenshot returns an empty string on success and hands back
// the path it used. The time is a parameter, so the tests can fix the name and make several shots
// compete for it, even from two threads.
TEST(Screenshot, IsTheSmallestWholeMultipleAtLeast960x720AtThePicturesShape) {
  struct Case {
    Size picture;
    bool square;
    Size shot;
  };
  // Without square pixels, 320x200 is shown as 4:3, and three times the width gives 960x720. With
  // square pixels, three times gives only 960x600, which is too low, so it takes four: 1280x800.
  // An empty picture stays empty.
  for (const Case& c : {Case{{320, 200}, false, {960, 720}}, Case{{320, 200}, true, {1280, 800}},
                        Case{{640, 480}, false, {1280, 960}}, Case{{640, 480}, true, {1280, 960}},
                        Case{{0, 0}, false, {0, 0}}}) {
    EXPECT_EQ(host::ScreenshotSize(c.picture, c.square), c.shot)
        << c.picture.w << "x" << c.picture.h << (c.square ? " square" : "");
  }
}

TEST(Screenshot, ShowsThePictureWholeWithoutBorders) {
  // Left half red, right half blue; integer scaling is drawn sharp, so nothing is black.
  RgbImage picture{320, 200, std::vector<std::uint8_t>(320 * 200 * 3, 0)};
  for (int y = 0; y < 200; ++y) {
    // Each pixel gets a single byte of 255: channel 0 on the left half, channel 2 on the right.
    for (int x = 0; x < 320; ++x)
      picture.rgb[static_cast<std::size_t>((y * 320 + x) * 3 + (x < 160 ? 0 : 2))] = 255;
  }
  Presentation presentation;
  presentation.scaling = Scaling::kInteger;
  const RgbImage shot = host::ScreenshotOf(picture, presentation);
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 720);
  // The row width of 960 is fixed here, so the size must be asserted first. The last corner's
  // blue, (719 * 960 + 959) * 3 + 2, is the very last byte.
  auto at = [&](int x, int y, int c) {
    return shot.rgb[static_cast<std::size_t>((y * 960 + x) * 3 + c)];
  };
  // Borders would show up in the corners first.
  EXPECT_EQ(at(0, 0, 0), 255);
  EXPECT_EQ(at(0, 719, 0), 255);
  EXPECT_EQ(at(959, 0, 2), 255);
  EXPECT_EQ(at(959, 719, 2), 255);
  EXPECT_EQ(at(959, 719, 0), 0);
}

TEST(Screenshot, IsWrittenUnderANewNameIntoAFolderMadeForIt) {
  testing_support::TempFolder work;
  const auto folder = work.path() / "Pictures" / "Dravick 2";
  const RgbImage shot{2, 1, {1, 2, 3, 4, 5, 6}};
  std::tm noon{};
  // std::tm counts years from 1900 and months from 0, so 11 is December.
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 11;
  noon.tm_mday = 21;
  noon.tm_hour = 12;
  noon.tm_min = 30;
  noon.tm_sec = 5;
  // A negative value lets mktime find out whether daylight saving applies. It reads the fields as
  // local time, and the file name is expected to show that same local time.
  noon.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&noon));
  std::filesystem::path first, second;
  ASSERT_EQ(host::SaveScreenshot(shot, folder, when, first), "");
  // The same moment again: the name is taken, so the second shot gets "-2" and the first stays.
  ASSERT_EQ(host::SaveScreenshot(shot, folder, when, second), "");
  EXPECT_EQ(first, folder / "dravick2-20261221-123005.png");
  EXPECT_EQ(second, folder / "dravick2-20261221-123005-2.png");
  const auto back = testing_support::ReadPng(second);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgb, shot.rgb);

  // A file where the folder should be: a message, no shot.
  std::ofstream(work.path() / "file") << "x";
  std::filesystem::path none;
  EXPECT_NE(host::SaveScreenshot(shot, work.path() / "file", when, none), "");
  EXPECT_TRUE(none.empty());
}

TEST(Screenshot, TwoWindowsShootingIntoOneFolderNeverReplaceEachOthersShots) {
  testing_support::TempFolder work;
  const RgbImage shot{2, 1, {1, 2, 3, 4, 5, 6}};
  // One moment for both threads, so that all the shots want the same name.
  const auto when = std::chrono::system_clock::now();
  constexpr int kShotsEach = 25;
  std::vector<std::filesystem::path> written[2];
  std::vector<std::thread> windows;
  for (auto& names : written) {
    // Each thread appends only to its own list, so the lists need no lock.
    windows.emplace_back([&] {
      for (int n = 0; n < kShotsEach; ++n) {
        std::filesystem::path file;
        // A failed save adds no name, and the count below then falls short.
        if (host::SaveScreenshot(shot, work.path(), when, file).empty())
          names.push_back(file);
      }
    });
  }
  // The lists may be read only once both threads have ended.
  for (std::thread& window : windows) window.join();
  std::set<std::filesystem::path> names(written[0].begin(), written[0].end());
  names.insert(written[1].begin(), written[1].end());
  // The set drops duplicates, so 50 names mean that no path was handed out twice.
  EXPECT_EQ(names.size(), 2u * kShotsEach);
  // Every shot said written is there, and nothing else is (no temporary file left).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()), {}), 2 * kShotsEach);
}

}  // namespace

#endif

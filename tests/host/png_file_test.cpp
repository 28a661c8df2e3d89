// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/png_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

// Writes small RGB images with WritePng and checks both outcomes: an empty string and a file that
// reads back byte for byte, or a message and no trace of the failed file. Each test has its own
// TempFolder. The last one changes the file size limit and a signal handler of the whole process,
// and puts both back before it checks anything.
TEST(WritePng, WritesAnRgbFileThatLibpngReadsBackExactly) {
  testing_support::TempFolder folder;
  host::RgbImage image;
  image.width = 3;
  image.height = 2;
  // Two rows of three pixels, 3 * 2 * 3 = 18 bytes. The pixels differ, so swapped rows or channels
  // would show.
  image.rgb = {0, 0, 0, 255, 0, 0, 0, 170, 85, 1, 2, 3, 4, 5, 6, 255, 255, 255};
  const auto file = folder.path() / "shot.png";
  ASSERT_EQ(host::WritePng(file, image), "");

  const auto back = testing_support::ReadPng(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgb, image.rgb);
}

TEST(WritePng, ReportsWhatFailedInsteadOfWriting) {
  testing_support::TempFolder folder;
  host::RgbImage image;
  image.width = image.height = 1;
  image.rgb = {1, 2, 3};
  EXPECT_NE(host::WritePng(folder.path() / "no-such-folder" / "shot.png", image), "");

  host::RgbImage torn = image;
  torn.rgb.pop_back();  // fewer bytes than the size says: never read past them
  EXPECT_NE(host::WritePng(folder.path() / "torn.png", torn), "");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "torn.png"));
}

TEST(WritePng, AFullDiskLeavesNoPartOfTheFileAndTheEarlierOneWhole) {
  testing_support::TempFolder folder;
  host::RgbImage noise;
  noise.width = noise.height = 256;
  std::uint32_t x = 1;
  for (int i = 0; i < 256 * 256 * 3; ++i) {
    // Noise hardly compresses, so the file must outgrow the limit; a plain picture of this size
    // would fit into 4 KiB. The unsigned product wraps by design, and the top byte is the most
    // random one.
    x = x * 1664525u + 1013904223u;
    noise.rgb.push_back(static_cast<std::uint8_t>(x >> 24));
  }
  const auto earlier = folder.path() / "earlier.png";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // limit applies.
  std::ofstream(earlier) << "the earlier shot";
  // A file size limit stands for the full disk: writes past 4 KiB fail.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string over_earlier = host::WritePng(earlier, noise);
  const std::string new_file = host::WritePng(folder.path() / "new.png", noise);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_NE(over_earlier, "");
  EXPECT_NE(new_file, "");
  std::ifstream in(earlier);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the earlier shot");
  // Only earlier.png remains: neither new.png nor a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

}  // namespace

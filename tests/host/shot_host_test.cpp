// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/shot_host.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "host/headless/headless_host.hpp"
#include "machine/machine.hpp"
#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

// Puts a ShotHost between a machine and a HeadlessHost and checks that it saves the frames of the
// requested retraces as PNG files while the inner host still receives the frames. Requests that
// could not be met are collected as text and read through Failures at the end.
TEST(ShotHost, WritesTheFramesOfTheAskedRetracesAndPassesEveryFrameOn) {
  testing_support::TempFolder folder;
  const auto text = folder.path() / "text.png";
  const auto first = folder.path() / "first.png";
  const auto again = folder.path() / "again.png";
  const auto later = folder.path() / "later.png";
  host::HeadlessHost inner;
  // Retrace 3 is asked for twice, so one frame must fill two files; retrace 1000 is not reached in
  // this run.
  host::ShotHost shots(inner, {{1, text}, {3, first}, {3, again}, {1000, later}});
  std::ostringstream console, diagnostics;
  machine::MachineConfig config;
  config.console = &console;
  config.diagnostics = &diagnostics;
  machine::Machine m(shots, config);

  m.clock().AdvanceToNextRetraceStart();  // retrace 1: still the start-up text screen
  m.display().SetMode(machine::VideoMode::k320x200x256);
  // Port 0x3C8 selects the palette entry, and three writes to 0x3C9 then set its red, green and
  // blue, 0 to 63 each.
  m.Out(0x3C8, 0);  // colour 0 becomes (42, 21, 63)
  m.Out(0x3C9, 42);
  m.Out(0x3C9, 21);
  m.Out(0x3C9, 63);
  m.display().SetPixel(319, 199, 15);  // white in the default palette
  for (int i = 0; i < 3; ++i) m.clock().AdvanceToNextRetraceStart();
  EXPECT_EQ(inner.LastRetrace(), 4u);

  const auto black = testing_support::ReadPng(text);
  ASSERT_TRUE(black.has_value());
  EXPECT_EQ(black->width, 320);
  EXPECT_EQ(black->height, 200);
  EXPECT_EQ(std::count(black->rgb.begin(), black->rgb.end(), 0), 320 * 200 * 3);

  for (const auto& file : {first, again}) {
    const auto shot = testing_support::ReadPng(file);
    ASSERT_TRUE(shot.has_value()) << file;
    ASSERT_EQ(shot->width, 320);
    ASSERT_EQ(shot->height, 200);
    // Six-bit levels are spread over 0 to 255: 42 x 255 / 63 = 170, and 21 gives 85.
    EXPECT_EQ(shot->rgb[0], 170);
    EXPECT_EQ(shot->rgb[1], 85);
    EXPECT_EQ(shot->rgb[2], 255);
    EXPECT_EQ(shot->rgb.back(), 255);
  }
  // Only the request for retrace 1000 is left over, and its message names both file and retrace.
  const auto failures = shots.Failures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("later.png"), std::string::npos);
  EXPECT_NE(failures[0].find("1000"), std::string::npos);
}

TEST(ShotHost, NamesTheFileItCouldNotWrite) {
  testing_support::TempFolder folder;
  host::HeadlessHost inner;
  const auto bad = folder.path() / "missing" / "shot.png";
  host::ShotHost shots(inner, {{1, bad}});
  machine::FrameView frame;
  frame.retrace = 1;
  // The frame is handed over directly, without a machine; its retrace number matches the request
  // and sets off the write.
  shots.FrameTaken(frame);
  const auto failures = shots.Failures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(bad.string()), std::string::npos);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The players' host without a display: the game has already started (its clock runs
// from the first moment), so it must be ended, and the run must fail with one line.
#ifdef D2_HAVE_SDL_HOST

#include "host/sdl/sdl_host.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "machine/clock.hpp"

namespace {

TEST(SdlHost, WithoutADisplayTheStartedGameIsEndedAndTheRunFails) {
  // An X display that is not there, and no other video driver to fall back on.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("DISPLAY", ":9876", 1);
  std::ostringstream diagnostics;
  host::SdlHost sdl({}, diagnostics);
  bool saw_quit = false;
  std::uint64_t retraces = 0;
  const int status = sdl.Run([&](machine::Host& h) {
    std::vector<machine::HostEvent> events;
    // Five seconds of retraces at the most; the window's failure comes long before.
    for (std::uint64_t retrace = 1; retrace <= 350 && !saw_quit; ++retrace) {
      h.WaitUntil(retrace * machine::kTiming70Hz.frame_period);
      events.clear();
      h.TakeEvents(retrace, events);
      for (const machine::HostEvent& e : events)
        saw_quit = saw_quit || e.kind == machine::HostEvent::Kind::Quit;
      retraces = retrace;
    }
    return 0;
  });
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(saw_quit) << "the game ran " << retraces << " retraces and was never ended";
  EXPECT_NE(diagnostics.str().find("dravick2: cannot start the display"), std::string::npos)
      << diagnostics.str();
}

}  // namespace

#endif

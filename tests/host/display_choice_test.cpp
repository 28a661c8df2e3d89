// SPDX-License-Identifier: GPL-3.0-or-later
// Which video drivers the window tries, and what the player reads when none answers.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/display_choice.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayChoice, TriesTheDisplaysTheEnvironmentNamesAndSaysWhichDoNotAnswer) {
  struct Case {
    host::DisplayNames names;
    std::string drivers;
    std::string message;  // without the hint
  };
  const Case cases[] = {
      {{"", "", true}, "", "no display to open the window on (DISPLAY is not set)"},
      {{":0", "", false}, "x11", "cannot open the window: the display :0 does not answer"},
      {{"", "wayland-0", true},
       "wayland",
       "cannot open the window: the Wayland display wayland-0 does not answer"},
      // Found only in XDG_RUNTIME_DIR, which is not set: not worth trying, yet named.
      {{"", "wayland-0", false},
       "",
       "cannot open the window: the Wayland display wayland-0 does not answer"},
      {{"", "/run/user/1000/wayland-0", false},
       "wayland",
       "cannot open the window: the Wayland display /run/user/1000/wayland-0 does not answer"},
      {{":1", "wayland-1", true},
       "x11,wayland",
       "cannot open the window: neither the display :1 nor the Wayland display wayland-1 answers"},
  };
  for (const Case& c : cases) {
    const std::string context = "DISPLAY=" + c.names.x11 + " WAYLAND_DISPLAY=" + c.names.wayland;
    EXPECT_EQ(host::VisibleVideoDrivers(c.names), c.drivers) << context;
    EXPECT_EQ(host::NoDisplayMessage(c.names),
              c.message + "; give --headless to run without a window")
        << context;
  }
}

}  // namespace
#endif

// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it was closed, opened again so on the next run.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/window_memory.hpp"

#include <gtest/gtest.h>

#include "tests/support/test_machine.hpp"

namespace {

using host::WindowGeometry;
using host::WindowMemory;

TEST(WindowMemory, OpensTheWindowAsItWasClosedUnlessThePlayerChoseFullScreen) {
  testing_support::TempFolder work;
  const auto file = work.path() / "state" / "window";
  host::Presentation chosen;
  chosen.fullscreen = false;
  const WindowGeometry closed{{40, 30, 1280, 800}, true};
  ASSERT_EQ(WindowMemory(chosen, file, false).Keep(closed), "");

  const WindowMemory::Opening again = WindowMemory(chosen, file, false).Recall();
  EXPECT_EQ(again.kept, closed);
  EXPECT_TRUE(again.presentation.fullscreen);
  // --no-fullscreen given: the player's word wins, the place is still kept.
  const WindowMemory::Opening chosen_again = WindowMemory(chosen, file, true).Recall();
  EXPECT_EQ(chosen_again.kept, closed);
  EXPECT_FALSE(chosen_again.presentation.fullscreen);
}

TEST(WindowMemory, WithoutAFileOrWithAnUnwritableOneNothingIsKept) {
  testing_support::TempFolder work;
  host::Presentation chosen;
  const WindowMemory none(chosen, std::nullopt, false);
  EXPECT_EQ(none.Keep({{0, 0, 960, 720}, false}), "");
  EXPECT_FALSE(none.Recall().kept);
  // A first run: no file yet.
  EXPECT_FALSE(WindowMemory(chosen, work.path() / "window", false).Recall().kept);
  // A folder where the file would be made: the window still closes, with one line said.
  work.Write("blocked", "");
  EXPECT_NE(WindowMemory(chosen, work.path() / "blocked" / "window", false)
                .Keep({{0, 0, 960, 720}, false}),
            "");
}

}  // namespace
#endif

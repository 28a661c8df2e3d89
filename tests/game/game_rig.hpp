// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/run_program.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/test_machine.hpp"

namespace game_test {

// Start-up to the menu: the probe's retrace, two pictures of 1 + 64 + 46 + 64, the
// menu's black-out and its fade-in. The key loop runs from the end of retrace 416.
inline constexpr std::uint64_t kMenuReady = 416;

struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  machine::DacPalette dac{};
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The whole game on the headless machine, from start-up, with keys at given retraces.
struct GameRig {
  explicit GameRig(std::uint64_t stop_at, const std::string& levels = testing_support::TwoLevels(),
                   machine::MachineConfig config = {});

  void Type(std::uint64_t retrace, machine::KeyId key);  // down, and up a retrace later
  void Press(std::uint64_t retrace, machine::KeyId key);
  void Release(std::uint64_t retrace, machine::KeyId key);
  void Keep(std::uint64_t retrace) { wanted.insert(retrace); }
  int Run();

  testing_support::TempFolder folder;
  std::unique_ptr<testing_support::TestMachine> t;
  // Sees every frame as it is taken; may schedule keys for later retraces.
  std::function<void(const machine::FrameView&)> watch;
  std::set<std::uint64_t> wanted;
  std::map<std::uint64_t, Frame> frames;
  std::uint64_t last_retrace = 0;
};

// A key typed with or without Shift held.
struct Stroke {
  machine::KeyId key;
  bool shift = false;
};

// Two small levels without monsters: level 1 of 7x4 cells in Ice, level 2 of 5x3 in Fire.
inline constexpr const char* kQuietLevels =
    "1\r\n#######\r\n#S  . #\r\n#     #\r\n#######\r\n"
    "2\r\n#####\r\n#S..#\r\n#####\r\n3Q";

// Types `keys` in the menu, four retraces apart, and tells which of the quiet levels
// is on the screen 80 retraces later (0 for neither). With `from_level_two` the menu is
// first left with "2" and "wombat" for level 2 and reached again by Escape in play.
int LevelShownAfter(const std::vector<Stroke>& keys, bool from_level_two = false);

}  // namespace game_test

// SPDX-License-Identifier: GPL-3.0-or-later
// A map without walls on its lower and right edges: the grid goes on past them as floor,
// and the hero, held to one side, walks on until he would be drawn off the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/run_program.hpp"

namespace {

using app_test::Program;

TEST(OpenMap, TheHeroHeldDownOrRightWalksOffTheScreenAndTheGameStops) {
  const struct {
    const char* fixture;
    const char* key;
    const char* line;
  } kCases[] = {
      {"open_edges.txt", "Down", "at (140, 194) does not lie on the screen"},
      {"open_edges.txt", "Right", "at (314, 84) does not lie on the screen"},
      {"every_byte_in_the_map.txt", "Down", "at (0, 194) does not lie on the screen"},
      {"every_byte_in_the_map.txt", "Right", "at (314, 88) does not lie on the screen"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.key);
    Program p;
    const auto game = p.work.path() / "game";
    std::filesystem::copy(p.data, game, std::filesystem::copy_options::recursive);
    if (!std::filesystem::exists(game / "levels" / "Levels.txt"))
      GTEST_SKIP() << "the build made no game folder";
    std::filesystem::copy_file(
        std::filesystem::path(D2_SOURCE_DIR) / "tests/fixtures/bad/level" / c.fixture,
        game / "levels" / "Levels.txt", std::filesystem::copy_options::overwrite_existing);
    // Level 1 from the menu, then the key held.
    std::ofstream(p.work.path() / "keys.rec")
        << "seed 1\n700 down 1\n705 up 1\n1000 down " << c.key << "\n";
    EXPECT_EQ(
        p.Run({"--headless", "--data", game.string(), "--replay", "keys.rec", "--frames", "8000"}),
        1);
    EXPECT_NE(p.err.str().find(std::string("Illegal function call (PutImage: image 8x8 ") + c.line),
              std::string::npos)
        << p.err.str();
  }
}

}  // namespace

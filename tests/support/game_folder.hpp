// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "tests/support/test_machine.hpp"

namespace testing_support {

// Bytes of the game's content formats, for fixtures.
std::string SpriteFile(int width, int height, int colour);
// A picture of one colour whose palette entry i is (i/4, i/2 % 64, 63 - i/4) in 6 bits.
std::string PictureFile(int colour);
std::string MinimalSong();

// A complete small game folder: 14 sprites of one colour each, five pictures, a
// two-level file and a one-note song.
void WriteGameFolder(const TempFolder& folder, const std::string& levels);
std::string TwoLevels();

}  // namespace testing_support

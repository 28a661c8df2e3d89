// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/game_folder.hpp"

#include <array>

#include "gfx/sprites.hpp"

namespace testing_support {

namespace {
// Builds the bytes of small sprite, picture, song and level files in memory and writes them out as
// a game folder for tests. WriteGameFolder calls the builders and hands their results to the
// TempFolder. The builders share no state and use std::string as a byte buffer, so zero bytes
// inside are data. PutLe32 writes the low byte first and overwrites in place, so the string must
// already reach four bytes past `at`.
void PutLe32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
}  // namespace

std::string SpriteFile(int width, int height, int colour) {
  std::string s = "VSpr";
  // Each size is stored in one byte, so both must be at most 255 for the header to agree with the
  // pixel count below.
  s.push_back(static_cast<char>(width));
  s.push_back(static_cast<char>(height));
  s.push_back('\0');
  s.append(static_cast<std::size_t>(width * height), static_cast<char>(colour));
  return s;
}

std::string PictureFile(int colour) {
  // The pixels start after 14 header bytes and 256 palette entries of 3 bytes: 14 + 768 = 782.
  constexpr std::size_t kPixels = 782;
  std::string s(kPixels + 64000, '\0');
  s[0] = 'D';
  s[1] = 'M';
  PutLe32(s, 2, static_cast<std::uint32_t>(s.size()));
  PutLe32(s, 10, kPixels);
  for (std::size_t i = 0; i < 256; ++i) {
    // Times 4 moves a 6-bit value to the top of its byte. Entry 255 gets blue 0, green 252 and red
    // 252.
    s[14 + 3 * i] = static_cast<char>((63 - i / 4) * 4);      // blue
    s[14 + 3 * i + 1] = static_cast<char>((i / 2 % 64) * 4);  // green
    s[14 + 3 * i + 2] = static_cast<char>((i / 4) * 4);       // red
  }
  std::fill(s.begin() + kPixels, s.end(), static_cast<char>(colour));
  return s;
}

std::string MinimalSong() {
  // Note 60 on, then 96 ticks later the same note with velocity 0, which ends it under running
  // status; the last three bytes close the track.
  const std::string events = {0x00, static_cast<char>(0x90), 0x3C, 0x40, 0x60, 0x3C, 0x00,
                              0x00, static_cast<char>(0xFF), 0x2F, 0x00};
  std::string s = "MThd";
  // The braces build the string from single characters, so the zeros are kept. The fields say
  // length 6, format 0, one track and 480 ticks per quarter note.
  s += std::string{0, 0, 0, 6, 0, 1, 0, 1, 0x01, static_cast<char>(0xE0)};
  s += "MTrk";
  s += std::string{0, 0, 0, static_cast<char>(events.size())};
  return s + events;
}

std::string TwoLevels() {
  // The "2" ends the first map and starts the second level; the "3" ends the second map and "Q"
  // closes the set.
  return "1\r\n"
         "#######\r\n"
         "#S  . #\r\n"
         "#  G  #\r\n"
         "#######\r\n"
         "2\r\n"
         "#####\r\n"
         "#S..#\r\n"
         "#####\r\n"
         "3Q";
}

void WriteGameFolder(const TempFolder& folder, const std::string& levels) {
  int colour = 0;
  for (const gfx::SpriteFile& sprite : gfx::kSpriteFiles) {
    folder.Write("sprites/" + std::string(sprite.name) + ".spr", SpriteFile(8, 8, colour));
    // The sprites get 0, 32, 33 and so on, each its own colour.
    colour = colour == 0 ? 32 : colour + 1;
  }
  const std::array<const char*, 5> pictures = {"OPresent", "Title", "Story", "Gameover",
                                               "Complete"};
  // Pictures take 200 to 204, apart from the sprite colours.
  int picture_colour = 200;
  for (const char* name : pictures) {
    folder.Write(std::string("screen/") + name + ".dmp", PictureFile(picture_colour++));
  }
  folder.Write("levels/Levels.txt", levels);
  folder.Write("music/windmill.mid", MinimalSong());
}

}  // namespace testing_support

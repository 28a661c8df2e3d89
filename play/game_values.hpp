// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace machine {
class Machine;
}

namespace play {

// The passwords of levels 1 to 8; entry 0 stays empty.
inline constexpr std::array<std::string_view, 9> kPasswords = {
    "", "plume", "wombat", "lantern", "mackerel", "violins", "cabbage", "ferns", "tulip"};

// The values every screen of the game shares: the level the next mission plays, the
// level passwords, the style counts that pick wall and monster images, and the row on
// which PrintCentred prints.
struct GameValues {
  float level_number = 0;
  std::array<std::string, 9> password_table{};  // entry 0 stays empty
  float wall_style_count = 0;
  float monster_style_count = 0;
  float centre_row = 0;
};

// Sets the level to 1 and fills the password table, as start-up does once.
void ResetLevelAndPasswords(GameValues& values);

// The password shown for a level: the empty text for a level without an entry.
std::string_view PasswordOf(const GameValues& values, float level_number);

// Prints `text` centred on text row `centre_row` of the 40-column screen, without a
// line end: column (41 - length) / 2, both rounded half to even.
void PrintCentred(machine::Machine& m, const GameValues& values, std::string_view text);

}  // namespace play

// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/game_values.hpp"

#include "machine/machine.hpp"
#include "machine/rounding.hpp"

namespace play {

// Seeds the shared level number and password table, looks passwords up by level, and prints
// centred text on the row held in the same GameValues.
void ResetLevelAndPasswords(GameValues& values) {
  values.level_number = 1;
  for (std::size_t i = 0; i < kPasswords.size(); ++i) {
    values.password_table[i] = std::string(kPasswords[i]);
  }
}

std::string_view PasswordOf(const GameValues& values, float level_number) {
  // Rounding comes before the bounds test, so 8.5 becomes 8 and still finds an entry, while 9 does
  // not.
  const std::int32_t index = machine::RoundHalfEven(level_number);
  if (index < 0 || index >= static_cast<std::int32_t>(values.password_table.size()))
    return {};
  return values.password_table[static_cast<std::size_t>(index)];
}

void PrintCentred(machine::Machine& m, const GameValues& values, std::string_view text) {
  // Five letters give column 18; six give 17.5, which also rounds to 18.
  const float column = (41.0f - static_cast<float>(text.size())) / 2.0f;
  m.text().LocateText(machine::RoundHalfEven(values.centre_row), machine::RoundHalfEven(column));
  m.text().PrintText(text, false);
}

}  // namespace play

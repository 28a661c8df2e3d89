// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/typed_character.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(TypedCharacter, LayoutsCharactersBecomeCodePage437OrNothing) {
  struct Case {
    std::string_view typed;
    std::uint8_t pc;
  };
  const Case cases[] = {
      {"a", 'a'},          {"~", '~'},  {" ", ' '}, {"\xC3\xA9", 0x82},  // é
      {"\xC3\xBC", 0x81},                                                // ü
      {"\xC3\xB1", 0xA4},                                                // ñ
      {"\xC3\x9F", 0xE1},                                                // ß
      {"\xC2\xA3", 0x9C},                                                // £
      {"\xC2\xB0", 0xF8},                                                // °
      {"\xC2\xA0", 0xFF},                                                // no-break space
      {"\xE2\x82\xAC", 0},                                               // €: not on the PC
      {"\xC5\x82", 0},                                                   // ł: not on the PC
      {"\xE2\x99\xAA", 0},  // ♪: one of the PC's pictures, typed by no key
      {"\x7F", 0},         {"\t", 0},   {"", 0},    {"ab", 0},  // two characters
      {"\xC3", 0},                                              // cut short
      {"\xC3\xA9x", 0},                                         // é and more
      {"\xC1\xA1", 0},                                          // an overlong 'a'
      {"\xFF", 0},         {"\xA9", 0},                         // no lead byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::Cp437FromTyped(c.typed), c.pc) << "typed \"" << c.typed << '"';
}

}  // namespace

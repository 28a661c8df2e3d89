// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, EveryLengthIsWrittenAndReadBackAndWhatNoUtf8HoldsIsTheReplacement) {
  // The codes sit on both sides of the steps from one byte to two and from three to four, and at
  // the last valid code, 0x10FFFF.
  const struct {
    char32_t code;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {U'\u2592', "\xe2\x96\x92"},  // code page 437's 0xB1
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
      {0xD800, "\xef\xbf\xbd"},
      {0x110000, "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    // The text already there must survive, because AppendUtf8 adds to its argument.
    std::string out = "<";
    machine::AppendUtf8(out, c.code);
    const auto shown = static_cast<unsigned long>(c.code);
    EXPECT_EQ(out, "<" + c.bytes) << std::hex << shown;
    const auto back = machine::SingleCodePoint(c.bytes);
    ASSERT_TRUE(back.has_value()) << std::hex << shown;
    // 0xD800 and 0x110000 were written as U+FFFD, so reading back cannot return the original code.
    if (c.bytes != "\xef\xbf\xbd") {
      EXPECT_EQ(static_cast<unsigned long>(*back), shown);
    }
  }
}

}  // namespace

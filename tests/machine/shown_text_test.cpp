// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/shown_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, ControlsAndBytesThatAreNoUtf8AreShownEscaped) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain é ☺", "plain é ☺"},
      {"a\x1b[31m\n", "a\\x1b[31m\\x0a"},
      {"\xC2\x9B"
       "2J",
       "\\xc2\\x9b2J"},                     // C1 control
      {"caf\xE9", "caf\\xe9"},              // Latin-1, not UTF-8
      {"\xE2\x82", "\\xe2\\x82"},           // a cut sequence
      {"\xC0\xAF", "\\xc0\\xaf"},           // an overlong slash
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate half
      {"\xE2\x82\xAC\xFF", "€\\xff"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(machine::ShownText(text), shown) << shown;
}

}  // namespace

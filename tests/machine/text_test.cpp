// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "machine/font.hpp"
#include "machine/machine.hpp"
#include "tests/machine/expect_fatal.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using machine::Text;
using machine::VideoMode;
using testing_support::ExpectIllegalFunctionCall;
using testing_support::TestMachine;

// Whether text cell (row, column) shows `code` in `colour` on colour 0, compared
// pixel by pixel with the font table of the mode.
::testing::AssertionResult CellShows(machine::Machine& m, int row, int column, char code,
                                     int colour) {
  // The mode decides the font: a height of 16 takes the 8x16 table, any other the 8x8 one.
  const int h = m.vga().Geometry().glyph_height;
  const auto byte = static_cast<std::uint8_t>(code);
  const std::uint8_t* rows =
      h == 16 ? machine::Glyph8x16(byte).data() : machine::Glyph8x8(byte).data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 is the leftmost pixel. Clear bits must show colour 0, so ink left from an older
      // character fails as well.
      const int want = (rows[y] & (0x80 >> x)) ? colour : 0;
      // Rows and columns count from 1: cell (24, 15) in 8x8 cells starts at pixel (112, 184).
      const int got = m.display().GetPixel(8 * (column - 1) + x, h * (row - 1) + y);
      if (got != want) {
        return ::testing::AssertionFailure()
               << "cell (" << row << ", " << column << ") pixel (" << x << ", " << y << ") is "
               << got << ", not " << want << " of '" << code << "'";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether the text row shows `text` from `column` on, in `colour`.
::testing::AssertionResult RowShows(machine::Machine& m, int row, int column,
                                    const std::string& text, int colour = 15) {
  // The column runs on without wrapping, so a wrapped text has to be checked row by row.
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto result = CellShows(m, row, column + static_cast<int>(i), text[i], colour);
    if (!result)
      return result;
  }
  return ::testing::AssertionSuccess();
}

// m and text refer into t, so they must be declared after it. text is bound before SetUp sets the
// mode and used afterwards, so the Text object has to stay in place across mode changes.
struct TextTest : ::testing::Test {
  TestMachine t;
  machine::Machine& m = *t.m;
  Text& text = m.text();
  void SetUp() override { m.display().SetMode(VideoMode::k320x200x256); }
  void ExpectCursor(int row, int column) {
    EXPECT_EQ(text.Row(), row);
    EXPECT_EQ(text.Column(), column);
  }
};

TEST_F(TextTest, AfterSetModeTextStartsAtTheTopLeftInWhite) {
  text.LocateText(10, 10);
  text.SetTextColour(3);
  // Going to the other mode and back must undo both the cursor position and the colour set above.
  m.display().SetMode(VideoMode::k640x480x16);
  m.display().SetMode(VideoMode::k320x200x256);
  text.PrintText("Ab", false);
  EXPECT_TRUE(RowShows(m, 1, 1, "Ab", 15));
  ExpectCursor(1, 3);
}

TEST_F(TextTest, MenuLevelLineFillsRow24FromColumn15To24) {
  // The cells around the line must stay as they were.
  m.display().FillBox(0, 0, 319, 199, 9);
  text.LocateText(24, 15);
  // These seven characters take columns 15 to 21, and the number's " 1 " takes 22 to 24.
  text.PrintText(" Level:", false);
  text.PrintNumber(1.0f, false);
  EXPECT_TRUE(RowShows(m, 24, 15, " Level: 1 "));
  ExpectCursor(24, 25);
  // x = 111 is the last pixel before column 15; x = 192, checked next, is the first after column
  // 24.
  EXPECT_EQ(m.display().GetPixel(8 * 14 - 1, 8 * 23), 9);
  EXPECT_EQ(m.display().GetPixel(8 * 24, 8 * 23), 9);
}

TEST_F(TextTest, OverprintingCoversTheOldCellsCompletely) {
  text.LocateText(3, 10);
  // The W's take columns 10 to 29 and the 32 characters printed over them 4 to 35, so the new text
  // covers them all. Its many blanks show whether a space wipes the old ink.
  text.PrintText("WWWWWWWWWWWWWWWWWWWW", false);
  text.LocateText(3, 4);
  const std::string over = "  i . i  . '  ,    :   .  ` i  ";
  ASSERT_EQ(over.size() + 1, 32u);
  // A colour other than the W's white, so that leftover pixels cannot pass for new ones.
  text.SetTextColour(200);
  text.PrintText(over + "!", false);
  EXPECT_TRUE(RowShows(m, 3, 4, over + "!", 200));
}

TEST_F(TextTest, LocateTextAcceptsTheLastRowAndStopsOutsideTheScreen) {
  text.LocateText(25, 40);
  ExpectCursor(25, 40);
  // One step past each edge: below the last row, right of the last column, and row and column 0.
  for (auto [row, column] : {std::pair{26, 1}, {1, 41}, {0, 1}, {1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << column);
    // A machine of its own for each case, so that no call runs on one that an earlier case has
    // stopped.
    TestMachine fresh;
    fresh.m->display().SetMode(VideoMode::k320x200x256);
    ExpectIllegalFunctionCall(fresh, [&] { fresh.m->text().LocateText(row, column); });
  }
  TestMachine wide;
  wide.m->display().SetMode(VideoMode::k640x480x16);
  wide.m->text().LocateText(30, 80);
  ExpectIllegalFunctionCall(wide, [&] { wide.m->text().LocateText(31, 1); });
}

TEST_F(TextTest, SetTextColourStopsOutsideTheModesColours) {
  text.SetTextColour(255);
  EXPECT_EQ(text.Colour(), 255);
  // Colours count from 0, so 256 is the first one past the end here, and 16 is in the 16-colour
  // mode below.
  ExpectIllegalFunctionCall(t, [&] { text.SetTextColour(256); });
  TestMachine below;
  below.m->display().SetMode(VideoMode::k320x200x256);
  ExpectIllegalFunctionCall(below, [&] { below.m->text().SetTextColour(-1); });
  TestMachine wide;
  wide.m->display().SetMode(VideoMode::k640x480x16);
  wide.m->text().SetTextColour(15);
  ExpectIllegalFunctionCall(wide, [&] { wide.m->text().SetTextColour(16); });
}

TEST_F(TextTest, AFullRowWithALineEndLeavesNoEmptyRow) {
  const std::string full(40, 'x');
  text.LocateText(5, 1);
  text.PrintText(full, true);
  // The 40th character leaves a wrap pending and the line end takes its place. Wrapping at once
  // would put the cursor on row 7 and leave row 6 empty.
  ExpectCursor(6, 1);
  EXPECT_TRUE(RowShows(m, 5, 1, full));

  // Without a line end the wrap stays pending until the next character.
  text.LocateText(8, 1);
  text.PrintText(full, false);
  // Column 41, one past the last, is how a pending wrap shows in the cursor.
  ExpectCursor(8, 41);
  text.PrintText("y", false);
  EXPECT_TRUE(RowShows(m, 9, 1, "y"));
  ExpectCursor(9, 2);
}

TEST_F(TextTest, FitRuleMovesATextThatDoesNotFitToTheNextRow) {
  // Six columns are left, 35 to 40, and the text needs ten.
  text.LocateText(4, 35);
  text.PrintText("0123456789", false);
  EXPECT_TRUE(RowShows(m, 5, 1, "0123456789"));
  // The columns it skipped stay blank: no part of the text is printed before the move.
  EXPECT_TRUE(RowShows(m, 4, 35, "      "));
  ExpectCursor(5, 11);

  text.LocateText(10, 35);
  text.PrintText("abcdef", false);  // exactly the six columns left
  EXPECT_TRUE(RowShows(m, 10, 35, "abcdef"));
  ExpectCursor(10, 41);

  // A number moves as a whole too: " 250 " needs five columns.
  text.LocateText(12, 37);
  text.PrintNumber(250.0f, false);
  EXPECT_TRUE(RowShows(m, 13, 1, " 250 "));

  // Longer than a whole row: printed from column 1 and wrapped.
  const std::string long_text = std::string(40, 'L') + "tail";
  text.LocateText(15, 1);
  // 44 characters fit no row, so the text stays on row 15: 40 characters fill it and the last four
  // go to row 16.
  text.PrintText(long_text, false);
  EXPECT_TRUE(RowShows(m, 15, 1, std::string(40, 'L')));
  EXPECT_TRUE(RowShows(m, 16, 1, "tail"));
}

TEST_F(TextTest, LineEndOnTheWindowsLastRowScrollsRows1To24Only) {
  for (int row = 1; row <= 25; ++row) {
    text.LocateText(row, 1);
    // Each row starts with its own letter, from 'A' on row 1 to 'Y' on row 25, which shows later
    // where it has moved. Printing on row 25 without a line end scrolls nothing.
    text.PrintText(std::string(1, static_cast<char>('A' + row - 1)) + "row", false);
  }
  text.LocateText(24, 10);
  text.PrintText("", true);
  ExpectCursor(24, 1);
  // After one scroll "Arow" is gone, row 1 shows "Brow" and row 23 shows "Xrow".
  for (int row = 1; row <= 23; ++row) {
    EXPECT_TRUE(RowShows(m, row, 1, std::string(1, static_cast<char>('A' + row)) + "row"));
  }
  EXPECT_TRUE(RowShows(m, 24, 1, std::string(40, ' ')));
  EXPECT_TRUE(RowShows(m, 25, 1, "Yrow"));

  // A line end on the last row scrolls the window too and comes back into it.
  text.LocateText(25, 5);
  text.PrintText("!", true);
  ExpectCursor(24, 1);
  // The second scroll moved "Xrow" from row 23 to 22, while row 25 kept its text and the "!" added
  // to it.
  EXPECT_TRUE(RowShows(m, 22, 1, "Xrow"));
  EXPECT_TRUE(RowShows(m, 25, 1, "Yrow!"));
}

TEST(TextModes, TheSixteenColourModeUses8x16CellsOn80Columns) {
  TestMachine t;
  machine::Machine& m = *t.m;
  m.display().SetMode(VideoMode::k640x480x16);
  m.text().SetTextColour(14);
  m.text().LocateText(30, 79);
  m.text().PrintText("Hi", false);
  EXPECT_TRUE(RowShows(m, 30, 79, "Hi", 14));
  m.text().PrintText("!", false);  // pending wrap on the last row: scrolls rows 1..29
  // The wrapped character lands on the window's last row, 29, since row 30 lies outside the
  // scrolled part.
  EXPECT_EQ(m.text().Row(), 29);
  EXPECT_EQ(m.text().Column(), 2);
  EXPECT_TRUE(RowShows(m, 29, 1, "!", 14));
  EXPECT_TRUE(RowShows(m, 30, 79, "Hi", 14));
}

TEST(TextModes, BeforeTheFirstModeSetTextGoesToTheTerminal) {
  TestMachine t;
  machine::Text& text = t.m->text();
  text.PrintText("Not a .MID file!", true);
  // 75 characters leave five columns, too few for the eight of the next text. The five of "bell\a"
  // then fit behind those eight on the new line.
  text.PrintText(std::string(75, '-'), false);
  text.PrintText("fit rule", false);  // does not fit the 80 columns left: a new line
  text.PrintText("bell\a", true);
  // The bell character comes out as '?', and each move to a new row as a line feed.
  EXPECT_EQ(t.console.str(), "Not a .MID file!\n" + std::string(75, '-') + "\nfit rulebell?\n");
  EXPECT_TRUE(t.m->vga().Pixels().empty());
}

TEST(NumberPrintForm, WritesSignPlaceDigitsAndOneBlank) {
  // At most seven significant digits are kept: 1/3 gives .3333333 and 12345678 gives 1.234568E+07.
  // A small value stays in plain form while seven decimals hold it, so 0.0000001 does, but
  // 0.00000012 would need eight and takes an exponent. Negative zero prints without its sign.
  const std::pair<float, const char*> cases[] = {
      {0.0f, " 0 "},
      {-0.0f, " 0 "},
      {1.0f, " 1 "},
      {42.0f, " 42 "},
      {250.0f, " 250 "},
      {-3.0f, "-3 "},
      {65536.0f, " 65536 "},
      {9999999.0f, " 9999999 "},
      {-9999999.0f, "-9999999 "},
      {10000000.0f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {9999999.5f, " 1E+07 "},  // rounds up into the next power of ten
      {1.5f, " 1.5 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {0.1f, " .1 "},
      {1.0f / 3.0f, " .3333333 "},
      {1234.5f, " 1234.5 "},
      {0.0001f, " .0001 "},
      {0.0000001f, " .0000001 "},
      {0.00000012f, " 1.2E-07 "},
      {-2.5e-8f, "-2.5E-08 "},
      {std::numeric_limits<float>::max(), " 3.402823E+38 "},
      {std::numeric_limits<float>::infinity(), " Inf "},
      {-std::numeric_limits<float>::infinity(), "-Inf "},
      {std::numeric_limits<float>::quiet_NaN(), " NaN "},
  };
  for (const auto& [value, form] : cases) {
    EXPECT_EQ(Text::NumberPrintForm(value), form) << "for " << value;
  }
}

TEST(Font, TablesFollowThePcCharacterSet) {
  auto blank8 = [](std::uint8_t c) {
    const auto& g = machine::Glyph8x8(c);
    return std::all_of(g.begin(), g.end(), [](std::uint8_t r) { return r == 0; });
  };
  auto blank16 = [](std::uint8_t c) {
    const auto& g = machine::Glyph8x16(c);
    return std::all_of(g.begin(), g.end(), [](std::uint8_t r) { return r == 0; });
  };
  EXPECT_TRUE(blank8(0) && blank16(0));
  EXPECT_TRUE(blank8(' ') && blank16(' '));
  // 33 to 126 are the ASCII characters that leave ink; a hole in either table would show here.
  for (int c = 33; c < 127; ++c) {
    EXPECT_FALSE(blank8(static_cast<std::uint8_t>(c))) << "8x8 glyph " << c;
    EXPECT_FALSE(blank16(static_cast<std::uint8_t>(c))) << "8x16 glyph " << c;
  }
  EXPECT_NE(machine::Glyph8x8('A'), machine::Glyph8x8('B'));
  // Block elements pin the code page mapping: 0xDB full, 0xDC lower half, 0xDF upper.
  for (std::uint8_t r : machine::Glyph8x8(0xDB)) EXPECT_EQ(r, 0xFF);
  for (std::uint8_t r : machine::Glyph8x16(0xDB)) EXPECT_EQ(r, 0xFF);
  // The first and last rows are enough to tell the halves apart: 0xDC is empty at the top and full
  // at the bottom, and 0xDF, checked in the taller font, is the reverse.
  EXPECT_EQ(machine::Glyph8x8(0xDC)[0], 0x00);
  EXPECT_EQ(machine::Glyph8x8(0xDC)[7], 0xFF);
  EXPECT_EQ(machine::Glyph8x16(0xDF)[0], 0xFF);
  EXPECT_EQ(machine::Glyph8x16(0xDF)[15], 0x00);
  // The little pictures below 32 are drawn too (smiley, pointer right).
  EXPECT_FALSE(blank8(1) || blank16(1) || blank8(0x10) || blank16(0x10));
}

}  // namespace

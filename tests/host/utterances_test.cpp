// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/utterances.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::Utterance;
using Kind = machine::TextEvent::Kind;

struct Builder {
  host::UtteranceBuilder builder;
  std::vector<Utterance> said;
  void Print(int row, int column, std::string_view text, bool number = false) {
    builder.Take({Kind::kPrinted, row, column, text, number});
  }
  void Open(std::string_view name) { builder.Take({Kind::kFileOpen, 0, 0, name, false}); }
  void Clear() { builder.Take({Kind::kCleared, 0, 0, {}, false}); }
  std::vector<Utterance> Retrace(bool lit = true) {
    said.clear();
    builder.Retrace(lit, said);
    return said;
  }
};

TEST(Utterances, ATextIsSaidOnceWhenSeenAndACounterOnlyTheFirstTime) {
  Builder b;
  b.Print(24, 15, " Level:");
  b.Print(24, 22, " 1 ", true);  // right behind it: one line
  b.Print(3, 11, "Menu");
  EXPECT_TRUE(b.Retrace(false).empty());  // drawn under a black palette: not seen yet
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"Level: 1\nMenu", true}}));
  EXPECT_TRUE(b.Retrace().empty());
  b.Print(3, 11, "Menu");  // drawn again as it stands
  b.Print(2, 2, " 96 ", true);
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"96", false}}));
  b.Print(2, 2, " 95 ", true);  // the same counter, one less
  b.Print(5, 1, "   ");         // blanks over nothing
  EXPECT_TRUE(b.Retrace().empty());
  b.Print(3, 11, "Unem");  // other text in the same cells is said
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"Unem", false}}));
}

TEST(Utterances, ANewScreenInterruptsAndWhatWasNeverSeenIsNeverSaid) {
  Builder b;
  b.Print(1, 1, "first");
  b.Clear();  // cleared before any retrace showed it
  b.Print(1, 1, "second");
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"second", true}}));
  // Faded out, then drawn again in the dark: a new screen, even over the same cells.
  b.Retrace(false);
  b.Print(1, 1, "second");
  b.Retrace(false);
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"second", true}}));
  // The pictures with drawn words are named, whatever the folder and the case; other
  // pictures end the screen silently, other files change nothing.
  b.Open(".\\screen\\Gameover.dmp");
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"Game over", true}}));
  b.Open("screen/COMPLETE.DMP");
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"Game complete", true}}));
  b.Print(10, 1, "text");
  b.Open(".\\levels\\Levels.txt");
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"text", false}}));
  b.Print(11, 1, "gone");
  b.Open(".\\screen\\Story.dmp");
  b.Print(12, 1, "story");
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"story", true}}));
  // Control bytes and text off any screen say nothing and break nothing.
  b.Print(40, 1, "far");
  b.Print(1, 200, "far");
  b.Print(30, 79, "abcdef");  // wraps past the last cell
  b.Print(20, 1, std::string("\x01\x02", 2));
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"abcdef", false}}));
  // A letter of the PC's own typed in a password is said as that letter.
  b.Print(21, 1, "\x82t\x82");
  EXPECT_EQ(b.Retrace(), (std::vector<Utterance>{{"\u00e9t\u00e9", false}}));
}

}  // namespace

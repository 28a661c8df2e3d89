// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "machine/input_line.hpp"
#include "tests/machine/screen_text.hpp"
#include "tests/support/key_script.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using testing_support::KeyScript;
using testing_support::ScreenRowTrimmed;
using testing_support::TestMachine;
namespace keys = machine::keys;

TEST(InputLine, EditingKeysBuildTheLine) {
  // The expected text is what InputLine returns, after blanks and quotes have been dealt with, not
  // the raw line on the screen.
  struct Case {
    std::string_view what;
    std::function<void(KeyScript&)> keys;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"blanks around a word", [](KeyScript& s) { s.Type("  abc  "); }, "abc"},
      {"quoted text with a comma", [](KeyScript& s) { s.Type("  \"a, b \" "); }, "a, b "},
      {"quote never closed", [](KeyScript& s) { s.Type("\"open, end"); }, "open, end"},
      {"case kept", [](KeyScript& s) { s.Type("MiXed"); }, "MiXed"},
      {"empty line", [](KeyScript&) {}, ""},
      {"blanks only", [](KeyScript& s) { s.Type("   "); }, ""},
      {"backspace", [](KeyScript& s) { s.Type("abcd").Tap(keys::kBackspace).Type("x"); }, "abcx"},
      {"backspace at the start takes the character under the cursor",
       [](KeyScript& s) { s.Type("abc").Tap(keys::kHome).Tap(keys::kBackspace); }, "bc"},
      {"overwrite is the starting mode",
       [](KeyScript& s) { s.Type("abcd").Tap(keys::kHome).Type("XY"); }, "XYcd"},
      {"insert mode",
       [](KeyScript& s) { s.Type("abcd").Tap(keys::kHome).Tap(keys::kInsert).Type("XY"); },
       "XYabcd"},
      {"insert toggles back",
       [](KeyScript& s) {
         // Home and Insert put "X" before the "a", giving "Xabcd" with the cursor on "a". Back in
         // overwrite mode, "Y" replaces that "a".
         s.Type("abcd").Tap(keys::kHome).Tap(keys::kInsert).Type("X").Tap(keys::kInsert).Type("Y");
       },
       "XYbcd"},
      {"delete",
       [](KeyScript& s) { s.Type("abcd").Tap(keys::kLeft).Tap(keys::kLeft).Tap(keys::kDelete); },
       "abd"},
      {"delete at the end does nothing", [](KeyScript& s) { s.Type("ab").Tap(keys::kDelete); },
       "ab"},
      {"right at the end adds a blank",
       [](KeyScript& s) { s.Type("ab").Tap(keys::kRight).Tap(keys::kRight).Type("c"); }, "ab  c"},
      {"left stops at the start",
       [](KeyScript& s) {
         // The third Left has nowhere to go, and "X" then overwrites the "a".
         s.Type("ab").Tap(keys::kLeft).Tap(keys::kLeft).Tap(keys::kLeft).Type("X");
       },
       "Xb"},
      {"end", [](KeyScript& s) { s.Type("ab").Tap(keys::kHome).Tap(keys::kEnd).Type("c"); }, "abc"},
      {"escape clears the line",
       [](KeyScript& s) { s.Type("wrong").Tap(keys::kEscape).Type("ok"); }, "ok"},
      {"keys without a character are ignored",
       [](KeyScript& s) { s.Type("a").Tap("F1").Tap("Tab"); }, "a"},
  };
  for (const Case& c : cases) {
    TestMachine t;
    KeyScript script(t.host);
    // The whole script is laid down first, since InputLine does not return until it has met the
    // Return at its end.
    c.keys(script);
    script.Tap(keys::kReturn);
    EXPECT_EQ(t.m->keyboard().InputLine("Password "), c.expected) << c.what;
    // Keys with nothing to do, such as Delete at the end or Left at the start, are silent. The
    // beep is for a full line.
    EXPECT_EQ(t.host.Beeps(), 0) << c.what;
  }
}

TEST(InputLine, ARefusedLineIsAskedForAgain) {
  TestMachine t;
  KeyScript script(t.host);
  // Three lines are refused in turn: a comma outside quotes, text after a closing quote, and a
  // comma with nothing behind it.
  script.Type("two,words").Tap(keys::kReturn);
  script.Type("\"quoted\" tail").Tap(keys::kReturn);
  script.Type("abc,").Tap(keys::kReturn);
  script.Type("fine").Tap(keys::kReturn);
  script.Type("next");
  EXPECT_EQ(t.m->keyboard().InputLine("Password "), "fine");
  while (t.m->clock().RetraceCount() < script.next()) t.m->clock().AdvanceToNextRetraceStart();
  // By now the retraces of the whole script have passed, so "next" has been typed and its first
  // letter must be waiting.
  EXPECT_EQ(t.m->keyboard().PollKey(), "n") << "keys after Enter stay for later";
}

TEST(InputLine, TheLineHoldsAtMost255Characters) {
  TestMachine t;
  KeyScript script(t.host);
  // 255 characters are kept, and the last key is refused with a beep.
  script.Type(std::string(256, 'x'));                    // the 256th beeps
  script.Tap(keys::kRight);                              // so does a blank at the end
  script.Tap(keys::kHome).Tap(keys::kInsert).Type("y");  // and an insertion
  // Overwriting leaves the length alone: "z" takes the place of the first "x", and 254 of them
  // remain. The beeps stay at three.
  script.Tap(keys::kInsert).Type("z");                   // overwriting still works
  script.Tap(keys::kReturn);
  EXPECT_EQ(t.m->keyboard().InputLine(""), "z" + std::string(254, 'x'));
  EXPECT_EQ(t.host.Beeps(), 3);
}

TEST(InputLine, ResultRules) {
  // nullopt means the line is refused and asked for again, whereas an empty string is a valid
  // answer. A quote has a meaning at the start of the text but is an ordinary character inside it,
  // and blanks after the closing quote are allowed.
  const std::vector<std::pair<std::string_view, std::optional<std::string>>> cases = {
      {"", ""},
      {" \t\n word", "word"},
      {"a b  ", "a b"},
      {"in\"side", "in\"side"},
      {"\"a,b\"", "a,b"},
      {"\"a\"  ", "a"},
      {"\"\"", ""},
      {"\"a\"b", std::nullopt},
      {"a,b", std::nullopt},
      {"a,", std::nullopt},
      {",", std::nullopt},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(machine::LineInputResult(line), expected) << line;
  }
}

// m and script both use t, so t has to be declared first.
struct InputLineOnScreen : ::testing::Test {
  TestMachine t;
  machine::Machine& m = *t.m;
  KeyScript script{t.host};
  void SetUp() override { m.display().SetMode(machine::VideoMode::k320x200x256); }
};

TEST_F(InputLineOnScreen, EchoesTheEditedLineBehindThePrompt) {
  m.text().LocateText(10, 12);
  script.Type("abcdef").Tap(keys::kBackspace).Tap(keys::kBackspace);
  // The two backspaces leave "abcd", and the inserted "X" pushes it one column to the right. The
  // echo must redraw the tail and wipe the old "ef".
  script.Tap(keys::kHome).Tap(keys::kInsert).Type("X").Tap(keys::kReturn);
  EXPECT_EQ(m.keyboard().InputLine("Password "), "Xabcd");
  EXPECT_EQ(ScreenRowTrimmed(m, 10), std::string(11, ' ') + "Password ? Xabcd");
  // Enter moves the cursor to the start of the next row, although the prompt began in column 12.
  EXPECT_EQ(m.text().Row(), 11);
  EXPECT_EQ(m.text().Column(), 1);
}

TEST_F(InputLineOnScreen, ARefusedLineShowsRedoFromStartAndThePromptAgain) {
  m.text().LocateText(10, 12);
  script.Type("a,b").Tap(keys::kReturn).Type("ok").Tap(keys::kReturn);
  EXPECT_EQ(m.keyboard().InputLine("Password "), "ok");
  EXPECT_EQ(ScreenRowTrimmed(m, 10), std::string(11, ' ') + "Password ? a,b");
  // Enter ends row 10, and the message skips a row before it starts. The new prompt stands in
  // column 1, not back in column 12.
  EXPECT_EQ(ScreenRowTrimmed(m, 11), "");
  EXPECT_EQ(ScreenRowTrimmed(m, 12), "Redo from start");
  EXPECT_EQ(ScreenRowTrimmed(m, 13), "Password ? ok");
  EXPECT_EQ(m.text().Row(), 14);
}

TEST_F(InputLineOnScreen, ALineThatWrapsOffTheWindowsBottomRowIsStillEditedInPlace) {
  m.text().LocateText(24, 30);
  // "? " fills columns 30 and 31; the 10th character wraps and scrolls the window.
  script.Type("abcdefghijklmnopqrst");
  script.Tap(keys::kHome).Type("Z");  // overwrites the 'a' that scrolled up to row 23
  script.Tap(keys::kEnd).Tap(keys::kBackspace).Tap(keys::kReturn);
  EXPECT_EQ(m.keyboard().InputLine(""), "Zbcdefghijklmnopqrs");
  // Columns 32 to 40 take nine characters, "a" to "i", and "j" starts the next row. Two scrolls,
  // one for the wrap and one for Enter, have moved the first part from row 24 to 22.
  EXPECT_EQ(ScreenRowTrimmed(m, 22), std::string(29, ' ') + "? Zbcdefghi");
  EXPECT_EQ(ScreenRowTrimmed(m, 23), "jklmnopqrs");
  EXPECT_EQ(m.text().Row(), 24) << "Enter's line end scrolled once more";
}

TEST_F(InputLineOnScreen, EscapeClearsAWrappedLineFromEveryRow) {
  // "? " takes columns 35 and 36, so "0123" fills row 5 and "456789" goes on to row 6. Escape has
  // to blank both rows and bring the cursor back behind the prompt.
  m.text().LocateText(5, 35);
  script.Type("0123456789").Tap(keys::kEscape).Type("x").Tap(keys::kReturn);
  EXPECT_EQ(m.keyboard().InputLine(""), "x");
  EXPECT_EQ(ScreenRowTrimmed(m, 5), std::string(34, ' ') + "? x");
  EXPECT_EQ(ScreenRowTrimmed(m, 6), "");
}

TEST(InputLineOnTerminal, PrintsTheFinishedLineAfterThePrompt) {
  TestMachine t;
  KeyScript(t.host).Type(" hi ").Tap(keys::kReturn);
  EXPECT_EQ(t.m->keyboard().InputLine("Password "), "hi");
  // The terminal gets the line as typed, with the blanks that the returned "hi" has lost.
  EXPECT_EQ(t.console.str(), "Password ?  hi \n");
}

}  // namespace

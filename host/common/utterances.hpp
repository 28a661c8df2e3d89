// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/host.hpp"

namespace host {

// One piece of the game's text to speak: a screen's lines as they became visible.
// `interrupts` is set for the first piece of a new screen: whatever is still being said
// of the screen before stops for it.
struct Utterance {
  // UTF-8, lines joined by '\n', each without its leading and trailing blanks
  std::string text;
  bool interrupts = false;
  friend bool operator==(const Utterance&, const Utterance&) = default;
};

// Turns what the game writes with its text service into what a player should hear: each
// screen's text once, when the screen can be seen.
//
// - A screen ends when text is drawn under a black palette after it was seen (every
//   screen of the game is drawn under a black palette and faded in), when the whole
//   screen is cleared, and when a picture file is opened. The pictures that say something in their
//   pixels only are named (the game-over and game-complete pictures, the title).
// - Text is gathered while the screen is drawn and said at the first retrace that shows
//   it; text added to a screen that is showing (the story's lines, the password prompt,
//   each character typed) is said at the next retrace.
// - Text printed again where it already stands is not said again, nor a number printed
//   again at the cell where one was said (the gold count of every pass of the play loop).
class UtteranceBuilder {
 public:
  void Take(const machine::TextEvent& event);
  // A retrace began; `lit` says whether its palette shows anything at all.
  void Retrace(bool lit, std::vector<Utterance>& out);

 private:
  void NewScreen();
  void Printed(const machine::TextEvent& event);

  static constexpr int kRows = 30, kColumns = 80;  // the largest text screen
  std::vector<std::string> cells_ = std::vector<std::string>(kRows, std::string(kColumns, ' '));
  std::set<std::pair<int, int>> number_cells_;  // where numbers were printed on this screen
  std::vector<std::string> pending_;            // lines not said yet, in the PC's characters
  int end_row_ = 0, end_column_ = 0;            // where the last pending print ended
  bool new_screen_ = true;
  bool was_lit_ = false;  // the last retrace showed anything
  bool seen_ = false;     // a retrace showed this screen
};

// Where utterances go: speech-dispatcher, the page's speech synthesis, a test's list.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Say(const Utterance& utterance) = 0;
};

}  // namespace host

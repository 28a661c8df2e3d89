// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/utterances.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "machine/ascii.hpp"
#include "machine/cp437.hpp"
#include "machine/utf8.hpp"

namespace host {

namespace {

// The pictures whose words are drawn, not printed, and what they say.
struct NamedPicture {
  std::string_view file, says;
};
constexpr std::array<NamedPicture, 3> kNamedPictures = {{
    {"TITLE.DMP", "Dravick 2"},
    {"GAMEOVER.DMP", "Game over"},
    {"COMPLETE.DMP", "Game complete"},
}};

std::string_view FileNameOf(std::string_view dos_name) {
  const std::size_t slash = dos_name.find_last_of("\\/:");
  return slash == std::string_view::npos ? dos_name : dos_name.substr(slash + 1);
}

bool IsPicture(std::string_view file) {
  return file.size() > 4 && machine::SameIgnoringCase(file.substr(file.size() - 4), ".DMP");
}

// The PC's characters as UTF-8 for a speech engine, blanks trimmed and runs of blanks
// made one, so "LEVEL " and " 1 " read "LEVEL 1". The control bytes' little pictures
// say nothing worth hearing and become blanks.
std::string Tidied(std::string_view text) {
  std::string tidy;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    const bool blank = code <= 0x20 || code == 0x7F || code == 0xFF;
    if (blank) {
      if (!tidy.empty() && tidy.back() != ' ')
        tidy += ' ';
      continue;
    }
    machine::AppendUtf8(tidy, machine::kCp437ToUnicode[code]);
  }
  while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
  return tidy;
}

}  // namespace

void UtteranceBuilder::NewScreen() {
  for (std::string& row : cells_) std::fill(row.begin(), row.end(), ' ');
  number_cells_.clear();
  pending_.clear();
  end_row_ = end_column_ = 0;
  new_screen_ = true;
  seen_ = false;
}

void UtteranceBuilder::Take(const machine::TextEvent& event) {
  switch (event.kind) {
    case machine::TextEvent::Kind::kCleared:
      NewScreen();
      return;
    case machine::TextEvent::Kind::kFileOpen: {
      const std::string_view file = FileNameOf(event.text);
      if (!IsPicture(file))
        return;
      NewScreen();
      for (const NamedPicture& picture : kNamedPictures) {
        if (machine::SameIgnoringCase(file, picture.file))
          pending_.emplace_back(picture.says);
      }
      return;
    }
    case machine::TextEvent::Kind::kPrinted:
      Printed(event);
      return;
  }
}

void UtteranceBuilder::Printed(const machine::TextEvent& event) {
  const int row = event.row, column = event.column;
  if (row < 1 || row > kRows || column < 1 || column > kColumns)
    return;
  // Text drawn under a black palette after the screen was seen starts the next screen.
  if (!was_lit_ && seen_)
    NewScreen();
  const std::pair<int, int> cell{row, column};
  const bool counter = event.number && number_cells_.contains(cell);
  if (event.number)
    number_cells_.insert(cell);

  // What the cells showed, and the text written into them (a long text wraps on).
  bool changed = false;
  int r = row, c = column;
  for (const char ch : event.text) {
    if (c > kColumns) {
      c = 1;
      ++r;
    }
    if (r > kRows)
      break;
    char& shown = cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    changed = changed || shown != ch;
    shown = ch;
    ++c;
  }
  if (!changed || counter)
    return;
  if (Tidied(event.text).empty())
    return;
  // Two prints one after the other on a row ("Level:" then its number) are one line.
  if (!pending_.empty() && row == end_row_ && column == end_column_) {
    pending_.back() += ' ';
    pending_.back() += event.text;
  } else {
    pending_.emplace_back(event.text);
  }
  end_row_ = r;
  end_column_ = c;
}

void UtteranceBuilder::Retrace(bool lit, std::vector<Utterance>& out) {
  was_lit_ = lit;
  if (!lit)
    return;
  seen_ = true;
  if (pending_.empty())
    return;
  Utterance utterance;
  for (const std::string& line : pending_) {
    if (!utterance.text.empty())
      utterance.text += '\n';
    utterance.text += Tidied(line);
  }
  utterance.interrupts = new_screen_;
  out.push_back(std::move(utterance));
  pending_.clear();
  new_screen_ = false;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/input_line.hpp"

#include <algorithm>
#include <vector>

#include "machine/keyboard.hpp"
#include "machine/machine.hpp"

namespace machine {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Scan codes of the editing keys, as the key buffer gives them behind a 0.
constexpr std::uint8_t kHomeScan = 0x47;
constexpr std::uint8_t kLeftScan = 0x4B;
constexpr std::uint8_t kRightScan = 0x4D;
constexpr std::uint8_t kEndScan = 0x4F;
constexpr std::uint8_t kInsertScan = 0x52;
constexpr std::uint8_t kDeleteScan = 0x53;
constexpr std::uint8_t kEnterCharacter = 13;
constexpr std::uint8_t kBackspaceCharacter = 8;
constexpr std::uint8_t kEscapeCharacter = 27;
constexpr std::uint8_t kFirstPrintable = 32;
constexpr std::uint8_t kDelCharacter = 127;

// Keeps the edited line on the screen. It remembers the text cell of every character it
// has drawn, so a change redraws only the cells that differ, wherever the line wrapped
// or the text window scrolled under it. On the start-up terminal, which cannot move its
// cursor back, the finished line is printed once when Enter ends it.
class LineEcho {
 public:
  LineEcho(Text& text, const ModeGeometry& geometry, bool on_screen)
      : text_(text),
        columns_(geometry.text_columns),
        rows_(geometry.text_rows),
        on_screen_(on_screen) {
    if (!on_screen_)
      return;
    // A prompt that ended in the last column leaves a wrap pending; settle it, so the
    // line begins in a real cell.
    if (text_.Column() > columns_)
      text_.PrintText("", true);
    start_ = {text_.Row(), text_.Column()};
  }

  void Show(const std::string& line) {
    if (!on_screen_)
      return;
    const std::size_t extent = std::max(line.size(), shown_.size());
    for (std::size_t i = 0; i < extent; ++i) {
      const char wanted = i < line.size() ? line[i] : ' ';
      if (i < shown_.size() && shown_[i] == wanted)
        continue;
      Draw(i, wanted);
    }
  }

  // Leaves the cursor behind the line's last character, then ends the text line.
  void Finish(const std::string& line) {
    if (!on_screen_) {
      text_.PrintText(line, true);
      return;
    }
    if (line.empty()) {
      Locate(start_);
    } else {
      Draw(line.size() - 1, line.back());
    }
    text_.PrintText("", true);
  }

 private:
  struct Cell {
    int row = 1, column = 1;
  };

  bool Visible(Cell cell) const {
    return cell.row >= 1 && cell.row <= rows_ && cell.column >= 1 && cell.column <= columns_;
  }

  bool Locate(Cell cell) {
    if (!Visible(cell))
      return false;
    text_.LocateText(cell.row, cell.column);
    return true;
  }

  void Draw(std::size_t index, char c) {
    if (index < cells_.size()) {
      if (Locate(cells_[index]))
        text_.PrintText(std::string(1, c), false);
      shown_[index] = c;
      return;
    }
    // A new cell: print right behind the previous character and let the text service
    // wrap and scroll as it does for any text.
    Cell expected;
    if (index == 0) {
      if (!Locate(start_))
        return;
      expected = start_;
    } else {
      const Cell previous = cells_.back();
      if (!Locate(previous))
        return;
      text_.PrintText(std::string(1, shown_.back()), false);
      expected = previous.column < columns_ ? Cell{previous.row, previous.column + 1}
                                            : Cell{previous.row + 1, 1};
    }
    text_.PrintText(std::string(1, c), false);
    const Cell landed{text_.Row(), text_.Column() - 1};
    if (landed.row < expected.row)
      ScrolledUp();
    cells_.push_back(landed);
    shown_.push_back(c);
  }

  // The text window moved up one row: so did every cell of the line inside it.
  void ScrolledUp() {
    const int window_bottom = rows_ - 1;
    auto move = [window_bottom](Cell& cell) {
      if (cell.row <= window_bottom)
        --cell.row;
    };
    move(start_);
    std::for_each(cells_.begin(), cells_.end(), move);
  }

  Text& text_;
  int columns_, rows_;
  bool on_screen_;
  Cell start_;
  std::vector<Cell> cells_;  // the cell of each character drawn so far
  std::string shown_;        // what each of those cells shows
};

// The editing state of one line: the text, the cursor in it and the typing mode.
class LineEditor {
 public:
  explicit LineEditor(Host& host) : host_(host) {}

  // Applies one key; true when it ended the line.
  bool Apply(KeyStroke stroke) {
    const std::uint8_t c = stroke.character;
    if (c == kEnterCharacter)
      return true;
    if (c == kBackspaceCharacter) {
      Backspace();
    } else if (c == kEscapeCharacter) {
      line_.clear();
      cursor_ = 0;
    } else if (c >= kFirstPrintable && c != kDelCharacter) {
      Type(static_cast<char>(c));
    } else if (c == 0) {
      Edit(stroke.scan_code);
    }
    return false;
  }

  const std::string& line() const { return line_; }

 private:
  void Type(char c) {
    if (!inserting_ && cursor_ < line_.size()) {
      line_[cursor_++] = c;
      return;
    }
    if (!Grow())
      return;
    line_.insert(cursor_++, 1, c);
  }

  void Backspace() {
    if (cursor_ > 0) {
      line_.erase(--cursor_, 1);
    } else if (!line_.empty()) {
      line_.erase(0, 1);  // at the start it takes the character under the cursor
    }
  }

  void Edit(std::uint8_t scan) {
    switch (scan) {
      case kLeftScan:
        if (cursor_ > 0)
          --cursor_;
        break;
      case kRightScan:
        if (cursor_ < line_.size()) {
          ++cursor_;
        } else if (Grow()) {
          line_.push_back(' ');
          ++cursor_;
        }
        break;
      case kHomeScan:
        cursor_ = 0;
        break;
      case kEndScan:
        cursor_ = line_.size();
        break;
      case kInsertScan:
        inserting_ = !inserting_;
        break;
      case kDeleteScan:
        if (cursor_ < line_.size())
          line_.erase(cursor_, 1);
        break;
      default:
        break;
    }
  }

  // Room for one more character, or the beep.
  bool Grow() {
    if (line_.size() < kInputLineLimit)
      return true;
    host_.Beep();
    return false;
  }

  Host& host_;
  std::string line_;
  std::size_t cursor_ = 0;
  bool inserting_ = false;
};

}  // namespace

std::optional<std::string> LineInputResult(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;

  std::string result;
  std::size_t rest = line.size();
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    result = line.substr(at + 1, end - at - 1);
    rest = std::min(end + 1, line.size());
  } else {
    const std::size_t comma = line.find(',', at);
    rest = comma == std::string_view::npos ? line.size() : comma;
    result = line.substr(at, rest - at);
    while (!result.empty() && result.back() == ' ') result.pop_back();
  }

  for (std::size_t i = rest; i < line.size(); ++i) {
    if (!IsBlank(line[i]))
      return std::nullopt;
  }
  return result;
}

std::string Keyboard::InputLine(std::string_view prompt) {
  Text& text = machine_.text();
  for (;;) {
    text.PrintText(std::string(prompt) + "? ", false);

    LineEcho echo(text, machine_.vga().Geometry(), machine_.vga().IsGraphics());
    LineEditor editor(machine_.host());
    while (!editor.Apply(WaitForKey())) echo.Show(editor.line());
    echo.Finish(editor.line());

    if (std::optional<std::string> result = LineInputResult(editor.line()))
      return *result;
    text.PrintText("", true);
    text.PrintText("Redo from start", true);
  }
}

}  // namespace machine

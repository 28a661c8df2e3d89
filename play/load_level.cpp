// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/load_level.hpp"

#include <algorithm>
#include <string>

#include "gfx/sprites.hpp"
#include "machine/machine.hpp"
#include "machine/rounding.hpp"
#include "play/game_values.hpp"
#include "play/play_state.hpp"

namespace play {
namespace {

// A level is marked by the last digit of its number: "1".."9", "0" for level 10.
char MarkerOf(float level_number) {
  const std::string digits = std::to_string(machine::RoundHalfEven(level_number));
  return digits.back();
}

std::string LevelText(float level_number) {
  return std::to_string(machine::RoundHalfEven(level_number));
}

// The level file read one byte at a time from a 1-based position held as a float.
class LevelReader {
 public:
  LevelReader(machine::Machine& m, machine::FileHandle file)
      : m_(m), file_(file), size_(m.files().SizeOf(file)) {}

  char Next() {
    const std::string byte = m_.files().ReadByteAt(file_, machine::RoundHalfEven(pos_), 1);
    pos_ += 1;
    return byte[0];
  }
  char Peek() const { return m_.files().ReadByteAt(file_, machine::RoundHalfEven(pos_), 1)[0]; }
  void Skip(float count) { pos_ += count; }
  // Past the last byte every read gives 0 and a marker can never turn up. A float
  // position stops counting at 2^24, so a search that gets there has failed as well.
  bool PastEnd() const {
    return static_cast<double>(pos_) > static_cast<double>(size_) || pos_ >= 16777216.0f;
  }

 private:
  machine::Machine& m_;
  machine::FileHandle file_;
  std::int64_t size_;
  float pos_ = 1;
};

[[noreturn]] void MarkerMissing(machine::Machine& m, machine::FileHandle file, float level) {
  const std::string path = m.files().HostPathOf(file);
  m.files().CloseFile(file);
  m.EndProgramFailed(path + ": Level " + LevelText(level) + " not found");
}

void DrawMap(machine::Machine& m, PlayState& state, const GameValues& values,
             const gfx::SpriteBanks& sprites, int last_row, int last_col) {
  const std::int32_t style =
      machine::RoundHalfEven(values.level_number) % machine::RoundHalfEven(values.wall_style_count);
  for (int row = 0; row <= last_row; ++row) {
    for (int col = 0; col <= last_col; ++col) {
      const float code = state.map.Stored(col, row);
      const int x = CellX(state, static_cast<float>(col));
      const int y = CellY(state, static_cast<float>(row));
      if (code == kGoldCode) {
        m.display().PutImage(x, y, sprites.gold_tile.Slot(0));
        state.gold_left += 1;
      }
      if (code == kWallCode)
        m.display().PutImage(x, y, sprites.wall_tiles.Slot(style));
    }
  }
}

void DrawTitleAndPassword(machine::Machine& m, GameValues& values) {
  m.text().LocateText(1, 1);
  m.text().PrintText("LEVEL ", false);
  m.text().PrintNumber(values.level_number, true);
  // The title's white fades down through the palette's first ring.
  for (int x = 0; x <= 100; ++x) {
    for (int y = 0; y <= 16; ++y) {
      if (m.display().GetPixel(x, y) == 15)
        m.display().SetPixel(x, y, 64 + y);
    }
  }
  values.centre_row = 24;
  PrintCentred(m, values, PasswordOf(values, values.level_number));
}

}  // namespace

void LoadLevel(machine::Machine& m, PlayState& state, GameValues& values,
               const gfx::SpriteBanks& sprites) {
  for (int col = 0; col <= 63; ++col) {
    for (int row = 0; row <= 15; ++row) state.map.Set(col, row, 0.0f);
  }
  m.display().FillBox(0, 0, 639, 479, 0);

  const machine::FileHandle file = m.files().OpenByteFile(kLevelFileName);
  LevelReader reader(m, file);

  const char marker = MarkerOf(values.level_number);
  char byte = ' ';
  while (byte != marker) {
    if (reader.PastEnd())
      MarkerMissing(m, file, values.level_number);
    byte = reader.Next();
  }
  reader.Skip(2);  // the CR LF that ends the marker's line

  float row = 0, col = 0, last_col = 0;
  state.monster_count = 0;
  const char end_marker = MarkerOf(values.level_number + 1);
  while (byte != end_marker) {
    if (reader.PastEnd())
      MarkerMissing(m, file, values.level_number + 1);
    byte = reader.Next();
    if (byte == end_marker)
      break;
    if (byte == '\r')
      continue;
    if (byte == '\n') {
      row += 1;
      col = 0;
    } else if (byte == 'S') {
      state.hero_col = col;
      state.hero_row = row;
      col += 1;
    } else if (byte == 'G') {
      // Marks past the fifth have no place in the monster lists and are ignored.
      if (state.monster_count < PlayState::kMonsterSlots) {
        state.monster_count += 1;
        const auto k = static_cast<std::size_t>(machine::RoundHalfEven(state.monster_count));
        state.monster_cols[k] = col;
        state.monster_rows[k] = row;
      }
      col += 1;
    } else {
      state.map.Set(col, row, static_cast<float>(static_cast<unsigned char>(byte)));
      if (col > last_col)
        last_col = col;
      col += 1;
    }
  }
  const float last_row = row;

  state.last_level = reader.Peek() == 'Q' ? 1.0f : 0.0f;
  m.files().CloseFile(file);

  if (last_col > 39)
    last_col = 39;
  state.top_margin = (199.0f - (8.0f * last_row + 8.0f)) / 2.0f;
  state.left_margin = (319.0f - (8.0f * last_col + 8.0f)) / 2.0f;

  // Rows past the grid hold nothing to draw.
  const int drawn_rows = std::min(machine::RoundHalfEven(last_row), LevelMap::kRows - 1);
  DrawMap(m, state, values, sprites, drawn_rows, machine::RoundHalfEven(last_col));
  DrawTitleAndPassword(m, values);
}

}  // namespace play

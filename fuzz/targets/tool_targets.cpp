// SPDX-License-Identifier: GPL-3.0-or-later
// The modders' tools read the same formats as the game, and promise to refuse what the
// game would trip on. Their harnesses hold them to it: whatever a tool accepts, the game
// must take the same way, and what a tool writes it must read back unchanged.
#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/game_parts.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/palette.hpp"
#include "gfx/picture.hpp"
#include "gfx/sprites.hpp"
#include "music/midi_port.hpp"
#include "music/song.hpp"
#include "tools/level_check.hpp"
#include "tools/midi_dump.hpp"
#include "tools/picture_convert.hpp"
#include "tools/picture_file.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_convert.hpp"
#include "tools/sprite_file.hpp"
#include "tools/tool_error.hpp"

namespace fuzz_targets {

namespace {

// Swallows what a tool prints.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::ostream& Discard() {
  static NullBuffer buffer;
  static std::ostream out(&buffer);
  return out;
}

bool SameSprite(const tools::Sprite& a, const tools::Sprite& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

bool SamePicture(const tools::Picture& a, const tools::Picture& b) {
  return a.palette == b.palette && a.pixels == b.pixels;
}

// The drawn area's size from the margins LoadLevel worked out.
int DrawnColumns(const play::PlayState& s) {
  return static_cast<int>(std::lround((319.0f - 2.0f * s.left_margin - 8.0f) / 8.0f)) + 1;
}
int LineEnds(const play::PlayState& s) {
  return static_cast<int>(std::lround((199.0f - 2.0f * s.top_margin - 8.0f) / 8.0f));
}

}  // namespace

Outcome RunToolLevelsInput(const Workspace& workspace, Input input) {
  const tools::LevelCheckReport report = tools::CheckLevelFile(input);
  tools::PrintLevelReport(report, input, "Levels.txt", Discard());
  if (report.HasFaults())
    return {};
  // A file the checker passes: every level starts in the game as the summary says.
  workspace.WriteGameFile("levels/Levels.txt", input);
  for (const tools::LevelSummary& summary : report.levels) {
    const LevelRun run = StartLevel(workspace, summary.level, 80, false, 0, false);
    const std::string level = "level " + std::to_string(summary.level);
    if (run.outcome.ended)
      Disagree("levels check passes " + level + ", the game stops: " + run.outcome.diagnostics);
    if (run.state.gold_left != static_cast<float>(summary.gold))
      Disagree("levels check counts " + std::to_string(summary.gold) + " gold in " + level +
               ", the game " + std::to_string(run.state.gold_left));
    if (DrawnColumns(run.state) != summary.columns || LineEnds(run.state) != summary.rows)
      Disagree("levels check and the game centre " + level + " differently");
  }
  return {};
}

Outcome RunToolSongInput(const Workspace& workspace, Input input) {
  const tools::SongDumpSummary summary = tools::DumpSong(input, Discard());
  // `midi dump` says the game plays the file exactly when the game gets past start-up
  // and the first entry to the menu with it.
  workspace.WriteGameFile("music/windmill.mid", input);
  InputMachine machine(workspace, std::nullopt);
  const Outcome outcome = machine.Run([](machine::Machine& m) {
    music::Music music;
    music::OpenSong(m, music.song);
    music::SongRewind(m, music.song);
  });
  if (summary.playable == outcome.ended) {
    Disagree(std::string("midi dump says the song ") + (summary.playable ? "plays" : "stops") +
             ", the game " + (outcome.ended ? "stops: " + outcome.diagnostics : "plays it"));
  }
  return outcome;
}

Outcome RunToolSpriteInput(const Workspace& workspace, Input input) {
  std::vector<std::string> warnings;
  tools::Sprite sprite;
  try {
    sprite = tools::DecodeSpr(input, "Fuzz.spr", warnings);
  } catch (const tools::ToolError&) {
    return {};
  }
  const tools::Bytes written = tools::EncodeSpr(sprite);
  if (!SameSprite(tools::DecodeSpr(written, "written", warnings), sprite))
    Disagree("a sprite written by EncodeSpr reads back otherwise");
  // A sprite the tools accept loads in the game, pixel for pixel.
  workspace.WriteGameFile("sprites/Fuzz.spr", input);
  InputMachine machine(workspace, 16);
  std::array<std::uint8_t, gfx::kSpriteSlotBytes> slot{};
  const Outcome outcome = machine.Run([&](machine::Machine& m) {
    m.display().SetMode(machine::VideoMode::k320x200x256);
    gfx::LoadOneSprite(m, ".\\sprites\\Fuzz.spr", slot);
  });
  if (outcome.ended)
    Disagree("the tools take the sprite, the game stops: " + outcome.diagnostics);
  const std::size_t pixels = sprite.pixels.size();
  const bool empty = sprite.width == 0 || sprite.height == 0;
  if (!empty && (slot[0] + 256 * slot[1] != sprite.width * 8 || slot[2] != sprite.height ||
                 !std::equal(sprite.pixels.begin(), sprite.pixels.end(), slot.begin() + 4) ||
                 pixels + 4 > slot.size())) {
    Disagree("the tools and the game read the sprite's pixels differently");
  }
  return outcome;
}

Outcome RunToolPictureInput(const Workspace& workspace, Input input) {
  std::vector<std::string> warnings;
  tools::Picture picture;
  try {
    picture = tools::DecodeDmp(input, "Fuzz.dmp", warnings);
  } catch (const tools::ToolError&) {
    return {};
  }
  if (!SamePicture(tools::DecodeDmp(tools::EncodeDmp(picture), "written", warnings), picture))
    Disagree("a picture written by EncodeDmp reads back otherwise");
  // A picture the tools accept shows in the game as the tools read it.
  workspace.WriteGameFile("screen/Fuzz.dmp", input);
  InputMachine machine(workspace, 16);
  gfx::PaletteStore store;
  const Outcome outcome = machine.Run([&](machine::Machine& m) {
    m.display().SetMode(machine::VideoMode::k320x200x256);
    gfx::ShowPicture(m, store, ".\\screen\\Fuzz.dmp", 0);
    for (int y = 0; y < tools::kPictureHeight; ++y) {
      for (int x = 0; x < tools::kPictureWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * tools::kPictureWidth + x);
        if (m.display().GetPixel(x, y) != picture.pixels[i])
          Disagree("the tools and the game read a picture's pixel differently");
      }
    }
  });
  if (outcome.ended)
    Disagree("the tools take the picture, the game stops: " + outcome.diagnostics);
  for (std::size_t i = 0; i < gfx::Palette::kEntries; ++i) {
    const tools::Rgb8 c = picture.palette[i];
    if (store.working.red[i] != static_cast<float>(c.r / 4) ||
        store.working.green[i] != static_cast<float>(c.g / 4) ||
        store.working.blue[i] != static_cast<float>(c.b / 4)) {
      Disagree("the tools and the game read a picture's palette differently");
    }
  }
  return outcome;
}

Outcome RunToolPngInput(const Workspace&, Input input) {
  tools::PngImage png;
  try {
    png = tools::DecodePng(input, "fuzz.png");
  } catch (const tools::ToolError&) {
    return {};
  }
  // The converters either refuse the image or make what they read back the same.
  try {
    const tools::Sprite sprite = tools::SpriteFromPng(png, "fuzz.png");
    const tools::Bytes again = tools::SpriteToPng(sprite);
    if (!SameSprite(tools::SpriteFromPng(tools::DecodePng(again, "again"), "again"), sprite))
      Disagree("a sprite written as a PNG converts back otherwise");
  } catch (const tools::ToolError&) {
  }
  try {
    const tools::Picture picture = tools::PictureFromPng(png, "fuzz.png");
    const tools::Bytes again = tools::PictureToPng(picture, tools::PictureColours::kStored);
    if (!SamePicture(tools::PictureFromPng(tools::DecodePng(again, "again"), "again"), picture))
      Disagree("a picture written as a PNG converts back otherwise");
  } catch (const tools::ToolError&) {
  }
  return {};
}

}  // namespace fuzz_targets

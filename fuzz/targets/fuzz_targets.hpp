// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "rig/temp_folder.hpp"

// The bodies of the fuzz harnesses. Each takes one input, builds a fresh machine on a
// headless host in its own game folder, feeds the input to one of the game's readers
// and returns how the program ended. The normal build compiles them too, so the tests
// replay every kept finding through exactly the code the fuzzer ran.
namespace fuzz_targets {

using Input = std::span<const std::uint8_t>;

// A folder of its own for one process: `game/` is the game folder the machine reads its
// content from, `work/` the working directory the command line's song is looked up in.
class Workspace {
 public:
  Workspace();

  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path GameFolder() const { return root() / "game"; }
  std::filesystem::path WorkingDirectory() const { return root() / "work"; }

  // Writes a file of the game folder (`relative` as "levels/Levels.txt").
  void WriteGameFile(const std::filesystem::path& relative, Input bytes) const;
  // Empties the working directory but for the song it always holds, "SONG.MID".
  void ResetWorkingDirectory() const;

 private:
  rig::TempFolder root_{"d2fuzz"};
};

// How one input ended.
struct Outcome {
  int status = 0;              // the program's exit status; 0 too when the input's work ran out
  bool ended = false;          // the program ended before that (EndProgram, a bad file, FatalError)
  std::uint64_t retraces = 0;  // retraces the machine passed
  int beeps = 0;               // keys dropped from a full buffer or a full line
  std::string console;         // the start-up text screen
  std::string diagnostics;     // the lines on stderr
};

// Byte 0: the level to play (1 + byte % 12); byte 1: the seed of the arrow keys pressed
// during play; the rest: the level file. StartMission, its level set-up and drawing, and
// play into the following levels, for at most kLevelRetraces retraces.
inline constexpr std::uint64_t kLevelRetraces = 600;
Outcome RunLevelInput(const Workspace& workspace, Input input);

// The input is a sprite file: LoadOneSprite into a 402-byte slot, then the slot drawn.
Outcome RunSpriteInput(const Workspace& workspace, Input input);

// The input is a picture file: ShowPicture without fading, then the palette faded in.
Outcome RunPictureInput(const Workspace& workspace, Input input);

// The input is the song: the MIDI probe, OpenSong, SongRewind and kSongTicks ticks, 32 to a
// retrace as in play, with a rewind halfway as the menu makes.
inline constexpr int kSongTicks = 32 * 640;
Outcome RunSongInput(const Workspace& workspace, Input input);

// Byte 0: the mode (start-up terminal, 320x200, 640x480); bytes 1, 2: the text cursor;
// then key events of three bytes each (see keys_target.cpp). The machine then cycles
// through the game's ways of reading keys: the line editor (InputLine), PollKey with port
// 0x60 as play does, and the wait for any key, until the events are spent.
Outcome RunKeysInput(const Workspace& workspace, Input input);

// The input is the command line, arguments separated by NUL bytes, and also a settings
// file: ParseCommandLine, ApplySettings, then the game's tail (CommandTail) opened as the
// song when it names a file inside the workspace.
Outcome RunCommandLineInput(const Workspace& workspace, Input input);

// The input is a --replay file: ParseReplay, the file it writes read back the same, and
// its keys through the replaying host into a machine polling as play does.
Outcome RunReplayInput(const Workspace& workspace, Input input);

// The modders' tools on the game's formats, each held to what the game does with the same
// bytes: `levels check` (a level file it passes starts in the game with the gold and the
// size it reports), `midi dump` (the game plays the song exactly when the dump says it
// does), the sprite and picture readers (what they take the game shows the same) and the
// PNG converters (what they write converts back the same). Each aborts on a disagreement.
Outcome RunToolLevelsInput(const Workspace& workspace, Input input);
Outcome RunToolSongInput(const Workspace& workspace, Input input);
Outcome RunToolSpriteInput(const Workspace& workspace, Input input);
Outcome RunToolPictureInput(const Workspace& workspace, Input input);
Outcome RunToolPngInput(const Workspace& workspace, Input input);

// Byte 0 picks what the rest is (mod 3): a level link's text, a zlib stream sealed as a
// link, or an inflated link payload. What the link reader takes must write back and read
// the same; what it refuses it refuses with a reason.
Outcome RunLinkInput(const Workspace& workspace, Input input);

// A harness by its name: "level", "sprite", "picture", "song", "keys", "command_line",
// "replay", "tool_levels", "tool_song", "tool_sprite", "tool_picture", "tool_png", "link".
using Target = Outcome (*)(const Workspace&, Input);
Target TargetNamed(std::string_view name);

}  // namespace fuzz_targets

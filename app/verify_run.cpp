// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/verify_run.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "game/run_program.hpp"
#include "host/common/forwarding_host.hpp"
#include "host/common/input_file.hpp"
#include "host/common/replay_host.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/json_text.hpp"

namespace app {

namespace {

namespace fs = std::filesystem;

// Game time the run is given after the recording's last key: the game may still be
// walking the hero to the last gold.
constexpr std::uint64_t kRetracesAfterTheLastKey = 700;
// Every 1024th frame goes into the fingerprint, as the whole-game benchmark takes them.
constexpr std::uint64_t kFrameStride = 1024;
// Far more than any of the game's files.
constexpr std::uintmax_t kMaxHashedFileBytes = std::uintmax_t{64} << 20;

// FNV-1a, 64 bits.
class Hash {
 public:
  // Takes the number as eight bytes, lowest first, so the hash does not depend on the host's byte
  // order: 258 goes in as 2, 1 and six zeros.
  void Add(std::uint64_t number) {
    for (int i = 0; i < 8; ++i) AddByte(static_cast<std::uint8_t>(number >> (8 * i)));
  }
  void Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) AddByte(b);
  }
  // Adds the characters alone, with no length or end mark; HashFiles puts the byte count between a
  // name and its contents itself.
  void Add(std::string_view text) {
    for (const char c : text) AddByte(static_cast<std::uint8_t>(c));
  }
  std::string Hex() const {
    // Sixteen digits and the closing null. Leading zeros are kept, so the text has the same width
    // for every hash.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }
  // Xor before multiply is what makes this FNV-1a and not FNV-1. The product wraps modulo 2^64,
  // which unsigned arithmetic guarantees.
  void AddByte(std::uint8_t b) { hash_ = (hash_ ^ b) * 0x100000001b3u; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// Fingerprints what the game shows and plays, and ends the run when it is decided.
class VerifyingHost : public host::ForwardingHost {
 public:
  // Cast, or ForwardingHost's copy constructor would take the replayer's own inner host.
  explicit VerifyingHost(host::ReplayHost& replay)
      : ForwardingHost(static_cast<machine::Host&>(replay)), replay_(replay) {}

  // Notes the retrace of every frame, as the report needs the last one, but hashes only multiples
  // of kFrameStride: frame 2048 counts, 2049 does not. The order and width of the added values are
  // part of the fingerprint, so changing either changes the hash of an unchanged game.
  void FrameTaken(const machine::FrameView& frame) override {
    retraces_ = frame.retrace;
    if (frame.retrace % kFrameStride == 0) {
      frames_.Add(frame.retrace);
      frames_.Add(frame.graphics ? 1u : 0u);
      frames_.Add(static_cast<std::uint64_t>(frame.width));
      frames_.Add(static_cast<std::uint64_t>(frame.height));
      frames_.Add(frame.pixels);
      if (frame.dac) {
        for (const machine::Rgb6& c : *frame.dac) {
          frames_.AddByte(c.r);
          frames_.AddByte(c.g);
          frames_.AddByte(c.b);
        }
      }
    }
    ForwardingHost::FrameTaken(frame);
  }
  void SendMidi(const machine::MidiMessage& message) override {
    ++messages_;
    midi_.Add(message.time);
    midi_.Add(message.bytes);
    ForwardingHost::SendMidi(message);
  }
  // Forwards first, so that Finished() is asked after the replayer has handed out this retrace's
  // events. Once the run is decided or its time is up, every further call adds a Quit again.
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override {
    ForwardingHost::TakeEvents(retrace, out);
    // Set once only; a later value would keep moving the deadline. If the keys are spent at
    // retrace 5000, Quit comes from 5700 on.
    if (replay_.Finished() && !spent_at_)
      spent_at_ = retrace;
    if (decided_ || (spent_at_ && retrace >= *spent_at_ + kRetracesAfterTheLastKey)) {
      out.push_back({machine::HostEvent::Kind::Quit, {}, 0});
      stopped_ = true;
    }
  }

  void Decided() { decided_ = true; }
  bool Stopped() const { return stopped_; }
  std::uint64_t Retraces() const { return retraces_; }
  std::uint64_t Messages() const { return messages_; }
  const Hash& Frames() const { return frames_; }
  const Hash& Midi() const { return midi_; }

 private:
  // The same object the base class forwards to, kept under its own type because Finished() is
  // asked of the replayer.
  host::ReplayHost& replay_;
  Hash frames_, midi_;
  std::uint64_t retraces_ = 0, messages_ = 0;
  std::optional<std::uint64_t> spent_at_;
  bool decided_ = false, stopped_ = false;
};

// One start of a level, so a level played twice has two entries. `from` and `to` are retrace
// counts, and `ended` points at a string literal, which needs no owner.
struct LevelPlayed {
  int level = 0;
  std::uint64_t from = 0, to = 0;
  int gold = 0;
  const char* ended = "playing";
};

// The last level of the game reads "cleared" like any other; that the whole game was completed
// shows only in the run's own "ended" field.
const char* EndName(game::LevelEnd::How how) {
  switch (how) {
    case game::LevelEnd::How::kCleared:
    case game::LevelEnd::How::kGameComplete:
      return "cleared";
    case game::LevelEnd::How::kGameOver:
      return "game-over";
    case game::LevelEnd::How::kMenu:
      break;
  }
  return "menu";
}

// The files the run read, each once, in the order first opened: their names from the
// game folder and one hash over names and bytes.
std::pair<std::string, std::vector<std::string>> HashFiles(const std::vector<fs::path>& opened,
                                                           const fs::path& game_folder) {
  Hash hash;
  std::vector<std::string> names;
  std::vector<fs::path> seen;
  for (const fs::path& file : opened) {
    // Paths are compared as spelled, not by asking the file system, so two spellings of one file
    // would count as two.
    if (std::find(seen.begin(), seen.end(), file) != seen.end())
      continue;
    seen.push_back(file);
    const fs::path relative = file.lexically_relative(game_folder);
    // An empty result means no relative path exists, and a leading ".." means the file lies
    // outside the folder; both keep the full path. With the folder /g, /g/a/b becomes "a/b" while
    // /h/x stays "/h/x".
    const std::string name = relative.empty() || relative.begin()->string() == ".."
                                 ? file.string()
                                 : relative.generic_string();
    // Through the checked open: a game file that is a FIFO or a link to a device would
    // otherwise hold the hash or fill the memory.
    const std::string bytes = host::ReadInputFile(file, kMaxHashedFileBytes).bytes;
    hash.Add(name);
    hash.Add(std::uint64_t{bytes.size()});
    hash.Add(bytes);
    names.push_back(name);
  }
  return {hash.Hex(), names};
}

}  // namespace

int VerifyRecording(machine::MachineConfig config, host::Replay replay,
                    const std::string& recording_name, std::string_view version,
                    std::ostream& out) {
  // Copied out now because `replay` is moved into the replayer below, while the report still needs
  // the seed and start level.
  const std::uint32_t seed = replay.seed;
  const int start_level = replay.menu_level > 0 ? replay.menu_level : 1;
  std::vector<fs::path> opened;
  // This observer, the console and the hooks refer to locals of this function, which therefore
  // have to be declared outside the machine's block.
  config.file_observer = [&](const fs::path& file) { opened.push_back(file); };
  config.seed = seed;
  config.fatal_error_waits_for_key = false;
  std::ostringstream console;
  config.console = &console;

  host::HeadlessHost headless;
  host::ReplayHost replayer(headless, std::move(replay));
  VerifyingHost verifier(replayer);
  std::vector<LevelPlayed> levels;
  game::LevelEnd last_end;
  bool ended_a_level = false;
  machine::Machine* running = nullptr;
  game::ProgramHooks hooks;
  // Only a start above level 1 is passed on; level 1 goes in as 0, though the report still gives
  // it as 1.
  hooks.menu_level = start_level > 1 ? start_level : 0;
  hooks.level_started = [&](int level) {
    levels.push_back({level, running->clock().RetraceCount(), 0, 0, "playing"});
  };
  hooks.level_ended = [&](const game::LevelEnd& end) {
    if (!levels.empty()) {
      levels.back().to = end.retrace;
      levels.back().gold = end.gold_taken;
      levels.back().ended = EndName(end.how);
    }
    last_end = end;
    ended_a_level = true;
    // A game lost goes back to the menu and may be played again; the last level taken
    // decides the run.
    if (end.how == game::LevelEnd::How::kGameComplete)
      verifier.Decided();
  };
  int status = 0;
  double seconds = 0;
  {
    machine::Machine machine(verifier, config);
    // Has to be set before RunProgram, since the level_started hook reads the clock through it.
    running = &machine;
    status = game::RunProgram(machine, hooks);
    // Read inside the block, as the machine and its clock are gone after it. This is game time,
    // not the time the run took.
    seconds = static_cast<double>(machine.clock().Now()) / machine::kDotClockHz;
  }

  // A level cut off by the end of the run had no level_ended call, so the last frame's retrace
  // closes it. The string_view makes this compare text and not addresses.
  if (!levels.empty() && levels.back().ended == std::string_view("playing"))
    levels.back().to = verifier.Retraces();
  // The order of the cases matters: how the last level ended outweighs the exit status, and a run
  // stopped by the verifier's own Quit is "quit" whatever status it returns. Only "failed" passes
  // the status on to the caller.
  const char* ended = "quit";
  if (ended_a_level && last_end.how == game::LevelEnd::How::kGameComplete)
    ended = "cleared";
  else if (ended_a_level && last_end.how == game::LevelEnd::How::kGameOver)
    ended = "game-over";
  else if (status != 0 && !verifier.Stopped())
    ended = "failed";
  int gold = 0;
  for (const LevelPlayed& level : levels) gold += level.gold;
  // Reads the files a second time, after the run, so the hash covers their contents as they are at
  // this point.
  const auto [folder_hash, files] = HashFiles(opened, config.game_folder);

  std::ostringstream json;
  json << "{\"program\": \"dravick2\", \"version\": " << machine::JsonString(version)
       << ", \"recording\": " << machine::JsonString(recording_name) << ", \"game-folder-hash\": \""
       << folder_hash << "\", \"files-read\": [";
  for (std::size_t i = 0; i < files.size(); ++i)
    json << (i ? ", " : "") << machine::JsonString(files[i]);
  json << "], \"seed\": " << seed << ", \"start-level\": " << start_level << ", \"ended\": \""
       << ended << "\"";
  if (ended == std::string_view("game-over"))
    json << ", \"game-over-level\": " << last_end.level;
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", seconds);
  json << ", \"retraces\": " << verifier.Retraces() << ", \"seconds\": " << time
       << ", \"gold\": " << gold << ", \"levels\": [";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelPlayed& l = levels[i];
    // The counts are unsigned: from 900 to 0 would wrap to a huge number, so such a level reports
    // 0.
    json << (i ? ", " : "") << "{\"level\": " << l.level
         << ", \"retraces\": " << (l.to >= l.from ? l.to - l.from : 0) << ", \"gold\": " << l.gold
         << ", \"ended\": \"" << l.ended << "\"}";
  }
  json << "], \"fingerprint\": {\"frames-hash\": \"" << verifier.Frames().Hex()
       << "\", \"midi-hash\": \"" << verifier.Midi().Hex()
       << "\", \"midi-messages\": " << verifier.Messages() << "}}\n";
  out << json.str();
  out.flush();
  return ended == std::string_view("failed") ? status : 0;
}

}  // namespace app

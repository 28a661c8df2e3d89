// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/game_speed.hpp"
#include "machine/keys.hpp"

namespace host {

// A recorded session: the seed of the random numbers and every key event with the
// retrace at whose start it took effect. As a text file:
//
//   seed 12345
//   speed 60         (only when the game ran slower than full speed; without it, 100)
//   level 3          (only when the run's menu started on another level than 1)
//   # comments run from '#' to the end of the line
//   40 down Return
//   52 up Return
//
// Key names are those of KeyName(), compared without case.
struct ReplayEvent {
  std::uint64_t retrace = 0;  // 1 = the first retrace after program start
  bool down = true;
  machine::KeyId key = 0;
  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct Replay {
  std::uint32_t seed = 0;
  int menu_level = 0;  // above 0: the level the menu first showed (--level, --continue)
  // The speed in percent the run was played at. It tells a race apart; a replay plays at
  // the speed asked for when it is watched.
  int speed = kFullSpeed;
  std::vector<ReplayEvent> events;  // by retrace; one retrace's events in file order
  friend bool operator==(const Replay&, const Replay&) = default;
};

// A replay file that cannot be used; what() names the source and line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A replay file that could not be taken at all (missing, a FIFO, far too large);
// what() names the source: "game.rec: the file is larger than 64 MiB".
class ReplayFileError : public ReplayError {
 public:
  using ReplayError::ReplayError;
};

// A replay read, or why it could not be (`error` names the source, and the line where
// there is one); `unreadable`: the file itself could not be taken.
struct ReplayRead {
  std::optional<Replay> replay;
  std::string error;
  bool unreadable = false;
};

// Reads a replay; `source` names the file in messages ("game.rec:3: unknown key ...").
// Throws ReplayError; TryParseReplay says it instead, for builds without exceptions.
Replay ParseReplay(std::istream& in, std::string_view source);
ReplayRead TryParseReplay(std::istream& in, std::string_view source);

// The largest replay file taken: an hour of play is far under a megabyte.
inline constexpr std::uintmax_t kMaxReplayBytes = std::uintmax_t{64} << 20;

// The one way every host reads a recording: through the checked open (a regular file
// of at most kMaxReplayBytes, never a blocking open), then ParseReplay. Throws
// ReplayFileError or ReplayError; TryReadReplayFile says it instead.
Replay ReadReplayFile(const std::filesystem::path& file, std::string_view source);
ReplayRead TryReadReplayFile(const std::filesystem::path& file, std::string_view source);

inline constexpr int kMaxMenuLevel = 99;
void WriteReplayHeader(std::ostream& out, std::uint32_t seed, int menu_level = 0,
                       int speed = kFullSpeed);
void WriteReplayEvent(std::ostream& out, const ReplayEvent& event);
void WriteReplay(std::ostream& out, const Replay& replay);

}  // namespace host

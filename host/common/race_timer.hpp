// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "machine/host.hpp"

namespace host {

// The VGA's 320x200 mode shows 70.086 retraces a second (25.175 MHz / (800 x 449)).
inline constexpr double kRetracesPerSecond = 70.086;

// "M:SS.cc" for a number of retraces, hundredths cut, not rounded, as racers count.
std::string RaceTime(std::uint64_t retraces);

// A racer's clock, in the game's own time: retraces. It starts when the first level of
// the run starts and stops when the game is complete; each level cleared is a split.
// It learns all of it from what the game writes with its text service:
//
// - a level starts when "LEVEL " is printed in the top-left cell and its number behind it;
// - a level is cleared when the next level starts straight after it, with no other screen
//   between (the menu's text or the password prompt, a picture: the game over), or when
//   the game-complete picture opens after it.
class RaceTimer {
 public:
  struct Split {
    int level = 0;
    std::uint64_t retraces = 0;  // from the run's start to the level's end
    friend bool operator==(const Split&, const Split&) = default;
  };

  // `retrace` is the last retrace begun (0 before the first).
  void Take(const machine::TextEvent& event, std::uint64_t retrace);

  bool Started() const { return start_.has_value(); }
  bool Finished() const { return finish_.has_value(); }
  // Retraces since the run's start at `retrace`, standing still once finished.
  std::uint64_t Elapsed(std::uint64_t retrace) const;
  const std::vector<Split>& Splits() const { return splits_; }
  // The level being played, 0 when none.
  int Level() const { return level_; }

 private:
  void LevelStarted(int level, std::uint64_t retrace);

  std::optional<std::uint64_t> start_, finish_;
  std::vector<Split> splits_;
  int level_ = 0;
  bool level_screen_only_ = false;  // nothing but the level's screen since it started
  bool expect_number_ = false;      // "LEVEL " printed; its number comes next
};

// The splits as JSON: {"splits": [{"level": 1, "retraces": 1330, "time": "0:18.97"}, ...],
// "finished": true|false, "retraces": N, "time": "M:SS.cc"}.
void WriteSplitsJson(std::ostream& out, const RaceTimer& timer, std::uint64_t retrace);

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "machine/host.hpp"
#include "tools/dev/screen_reader.hpp"

namespace replay_bot {

enum class Dir : std::uint8_t { kNone, kLeft, kRight, kUp, kDown };

// What the bot sets out to do, and how long it may take.
struct Goal {
  // Levels `first_level` to `levels` are played. The run is won when the level
  // after the last one is drawn, or, when the game ends after it instead, once the
  // game-complete picture has been answered with a key and the menu is back.
  int levels = 1;
  // The level to begin with: above 1, the menu's "2" and the level's password reach it.
  int first_level = 1;
  // Games lost on the way; each one is played again from the menu's "1", which starts
  // the level that was lost.
  int losses_allowed = 0;
  std::uint64_t linger = 300;        // retraces kept after the goal is reached
  std::uint64_t give_up_at = 40000;  // a run that has not reached the goal by then fails
};

// Plays the game from its frames alone, as a player at the screen would: "1" at the
// menu, then each level, until the goal is reached and `linger` more retraces have
// passed. It sees a frame at the start of each retrace and answers with the key events
// that take effect at that retrace.
class BotPlayer {
 public:
  BotPlayer(Images images, Goal goal);

  void See(const machine::FrameView& frame, std::vector<machine::HostEvent>& keys);

  bool Finished() const { return phase_ == Phase::kWon || phase_ == Phase::kLost; }
  bool Won() const { return phase_ == Phase::kWon; }
  const std::string& Failure() const { return failure_; }
  // The retrace at which the goal was reached: the next level drawn, or the menu back
  // after the game-complete picture.
  std::uint64_t GoalRetrace() const { return goal_retrace_; }
  // The game's end: the retrace at which the game-complete picture showed, 0 if it did not.
  std::uint64_t CompleteRetrace() const { return complete_retrace_; }
  std::uint64_t LastRetrace() const { return retrace_; }
  int Losses() const { return losses_; }
  // Moves that went elsewhere than the bot meant: a sign that it misread the timing.
  int Surprises() const { return surprises_; }

 private:
  enum class Phase : std::uint8_t {
    kMenu,        // waiting for the menu, then "1"
    kLevelStart,  // waiting for the level to be faded in
    kPlay,        // playing level level_
    kAfterLevel,  // the level's walls are gone: the next level, or the game's end
    kComplete,    // the game-complete picture: a key, then the menu
    kMenuAtLast,  // waiting for the menu after the game-complete picture
    kLinger,
    kWon,
    kLost
  };

  void SeeMenu(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void TypePassword(std::vector<machine::HostEvent>& keys);
  void SeeLevelStart(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void SeePlay(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void SeeAfterLevel(const Screen& screen);
  void SeeComplete(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void SeeMenuAtLast(const Screen& screen, std::vector<machine::HostEvent>& keys);

  bool MenuShows(const Screen& screen) const;
  bool Steady(const Screen& screen) const;
  void Caught(std::vector<machine::HostEvent>& keys);
  void ReachGoal();
  std::optional<Point> FindHero(const Screen& screen) const;
  void UpdateGold(const Screen& screen);
  void TrackMonsters(const std::vector<Cell>& seen);
  // The move to make when the hero next reads the keys at `at`, going `heading` (kNone
  // when a wall stops him there); kNone means stay, which only a stopped hero can.
  Dir Choose(Cell at, Dir heading);
  // What Choose sees from a cell: the open moves in the order they are tried, every
  // cell they lead to with the cell it is reached from, the nearest gold among them.
  struct Reach {
    Cell at;
    std::vector<Dir> order;
    std::map<Cell, Cell> came_from;
    std::vector<Cell> reached;  // breadth first
    std::vector<Cell> golds;
    std::vector<Cell> WayTo(Cell target) const;
    Dir FirstMove(const std::vector<Cell>& plan) const;
  };
  // The way Choose weighs, and the boldest one so far for when patience runs out.
  struct Weighing {
    double needed = 0;
    std::vector<Cell> boldest = {};
    double boldest_chance = -1;
  };
  Reach Explore(Cell at, Dir heading) const;
  double ChanceNeeded();
  void GoingForFirst(Reach& reach) const;
  bool Weigh(Cell at, const std::vector<Cell>& plan, Weighing& weighing);
  std::optional<Dir> TowardsGold(const Reach& reach, Weighing& weighing);
  std::optional<Dir> Wander(const Reach& reach, Weighing& weighing);
  Dir SafestMove(const Reach& reach, Dir heading);
  void Act(Dir choice, Dir heading, std::vector<machine::HostEvent>& keys);
  void Press(machine::KeyId key, std::vector<machine::HostEvent>& keys);
  void Release(std::vector<machine::HostEvent>& keys);
  // The share of played-out futures in which the hero, going `plan` from `at`, lives.
  double Survival(Cell at, const std::vector<Cell>& plan);
  bool RoomToRun(Cell hero, const std::vector<Cell>& monsters) const;
  void MeasureWays();
  int Way(Cell a, Cell b) const;  // steps between two cells; kNoWay when walls part them
  static constexpr std::uint16_t kNoWay = 0xFFFF;
  void Lose(std::string why);

  Images images_;
  Goal goal_;
  Phase phase_ = Phase::kMenu;
  int level_ = 1;           // the level the game plays next, or now
  int style_ = 1;           // its walls and monsters: image level MOD 4
  bool seen_dark_ = false;  // the screen went black since the phase began
  bool password_typed_ = false;
  std::deque<machine::HostEvent> typing_;  // key events still to send, one a retrace
  std::uint64_t retrace_ = 0, goal_retrace_ = 0, complete_retrace_ = 0;
  int losses_ = 0;
  std::string failure_;
  std::optional<machine::DacPalette> last_dac_;
  std::optional<machine::KeyId> held_;

  std::optional<Board> board_;
  std::set<Cell> gold_;
  std::vector<Cell> monsters_;
  std::optional<Point> hero_;
  int frames_without_hero_ = 0;
  Dir motion_ = Dir::kNone;           // the way the hero last moved on the screen
  std::optional<Cell> planned_at_;    // the cell of the last decision
  std::optional<Cell> planned_next_;  // where that decision sends him
  int surprises_ = 0;
  int patience_ = 0;  // decisions since gold was last taken
  std::size_t gold_when_patient_ = 0;
  std::optional<Cell> going_for_;  // the gold of the way he is on
  std::optional<Cell> wander_to_;  // where to go while no way to gold is safe enough
  std::minstd_rand wander_random_;
  std::minstd_rand rollout_random_;
  std::vector<std::uint16_t> ways_;              // from every cell to every cell of the board
  bool stopped_ = false;                         // the hero stands at planned_at_
  std::optional<std::uint64_t> starting_since_;  // a key that starts a stopped hero
};

// The host the bot plays on: no window, no sound; frames go to the bot and its keys come
// back at the same retrace. A finished bot quits the program.
class BotHost : public machine::Host {
 public:
  explicit BotHost(BotPlayer& player) : player_(player) {}

  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView& frame) override;
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;
  void SendMidi(const machine::MidiMessage&) override {}

 private:
  BotPlayer& player_;
  std::vector<machine::HostEvent> keys_;
};

}  // namespace replay_bot

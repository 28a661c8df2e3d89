#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "machine/host.hpp"
#include "tools/dev/screen_reader.hpp"

namespace replay_bot {

enum class Dir : std::uint8_t { kNone, kLeft, kRight, kUp, kDown };

// Plays the game from its frames alone, as a player at the screen would: "1" at the
// menu, then level 1, until level 2 has been drawn and `linger` more retraces have
// passed. It sees a frame at the start of each retrace and answers with the key events
// that take effect at that retrace.
class BotPlayer {
 public:
  BotPlayer(Images images, std::uint64_t linger, std::uint64_t give_up_at);

  void See(const machine::FrameView& frame, std::vector<machine::HostEvent>& keys);

  bool Finished() const { return phase_ == Phase::kWon || phase_ == Phase::kLost; }
  bool Won() const { return phase_ == Phase::kWon; }
  const std::string& Failure() const { return failure_; }
  std::uint64_t Level2Retrace() const { return level2_retrace_; }
  std::uint64_t LastRetrace() const { return retrace_; }
  // Moves that went elsewhere than the bot meant: a sign that it misread the timing.
  int Surprises() const { return surprises_; }

 private:
  enum class Phase : std::uint8_t { kMenu, kLevel1, kPlay, kLevel2, kLinger, kWon, kLost };

  void SeeMenu(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void SeeLevel1(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void SeePlay(const Screen& screen, std::vector<machine::HostEvent>& keys);
  void SeeLevel2(const Screen& screen);

  std::optional<Point> FindHero(const Screen& screen) const;
  void UpdateGold(const Screen& screen);
  // The move to make when the hero next reads the keys at `at`, going `heading` (kNone
  // when a wall stops him there); kNone means stay, which only a stopped hero can.
  Dir Choose(Cell at, Dir heading) const;
  void Act(Dir choice, Dir heading, std::vector<machine::HostEvent>& keys);
  void Press(machine::KeyId key, std::vector<machine::HostEvent>& keys);
  void Release(std::vector<machine::HostEvent>& keys);
  int Danger(Cell c) const;  // steps from the nearest monster, by rows and columns
  void Lose(std::string why);

  Images images_;
  std::uint64_t linger_, give_up_at_;
  Phase phase_ = Phase::kMenu;
  std::uint64_t retrace_ = 0, level2_retrace_ = 0;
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
  bool stopped_ = false;                         // the hero stands at planned_at_
  std::optional<std::uint64_t> starting_since_;  // a key that starts a stopped hero
};

// The host the bot plays on: no window, no sound; frames go to the bot and its keys come
// back at the same retrace. A finished bot quits the program.
class BotHost : public machine::Host {
 public:
  explicit BotHost(BotPlayer& player) : player_(player) {}

  void WaitUntil(machine::MachineTime) override {}
  void FrameTaken(const machine::FrameView& frame) override;
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;
  void SendMidi(const machine::MidiMessage&) override {}

 private:
  BotPlayer& player_;
  std::vector<machine::HostEvent> keys_;
};

}  // namespace replay_bot

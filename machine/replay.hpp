// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.hpp"

namespace machine {

// A recorded session: the seed of the random numbers and every key event with the
// retrace at whose start it took effect. As a text file:
//
//   seed 12345
//   level 3          (only when the run's menu started on another level than 1)
//   # comments run from '#' to the end of the line
//   40 down Return
//   52 up Return
//
// Key names are those of KeyName(), compared without case.
struct ReplayEvent {
  std::uint64_t retrace = 0;  // 1 = the first retrace after program start
  bool down = true;
  KeyId key = 0;
  friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct Replay {
  std::uint32_t seed = 0;
  int menu_level = 0;  // above 0: the level the menu first showed (--level, --continue)
  std::vector<ReplayEvent> events;  // by retrace; one retrace's events in file order
  friend bool operator==(const Replay&, const Replay&) = default;
};

// A replay file that cannot be used; what() names the source and line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a replay; `source` names the file in messages ("game.rec:3: unknown key ...").
Replay ParseReplay(std::istream& in, std::string_view source);
inline constexpr int kMaxMenuLevel = 99;
void WriteReplayHeader(std::ostream& out, std::uint32_t seed, int menu_level = 0);
void WriteReplayEvent(std::ostream& out, const ReplayEvent& event);
void WriteReplay(std::ostream& out, const Replay& replay);

// Passes everything on to `inner` and writes the key events the machine receives, at
// the retrace where they take effect. The keys go on without the host's characters, and
// a release of all keys (lost focus) as one key-up per held key, so that what the
// machine sees is exactly what the file replays.
class RecordingHost : public Host {
 public:
  RecordingHost(Host& inner, std::ostream& out, std::uint32_t seed, int menu_level = 0);

  void WaitUntil(MachineTime time) override { inner_.WaitUntil(time); }
  void FrameTaken(const FrameView& frame) override { inner_.FrameTaken(frame); }
  void TakeEvents(std::uint64_t retrace, std::vector<HostEvent>& out) override;
  void SendMidi(const MidiMessage& message) override { inner_.SendMidi(message); }
  void Beep() override { inner_.Beep(); }

 private:
  void Pass(std::uint64_t retrace, HostEvent event, std::vector<HostEvent>& out);

  Host& inner_;
  std::ostream& out_;
  std::vector<KeyId> held_;  // in the order they went down
  std::vector<HostEvent> incoming_;
};

// Passes everything on to `inner` but takes the keys from the replay, each at the start
// of its retrace. Of the inner host's events only Quit goes on: live keys and the lost
// focus's release of all keys would make the run differ from the recorded one.
class ReplayHost : public Host {
 public:
  ReplayHost(Host& inner, Replay replay);

  void WaitUntil(MachineTime time) override { inner_.WaitUntil(time); }
  void FrameTaken(const FrameView& frame) override { inner_.FrameTaken(frame); }
  void TakeEvents(std::uint64_t retrace, std::vector<HostEvent>& out) override;
  void SendMidi(const MidiMessage& message) override { inner_.SendMidi(message); }
  void Beep() override { inner_.Beep(); }

  const Replay& replay() const { return replay_; }
  bool Finished() const { return next_ == replay_.events.size(); }

 private:
  Host& inner_;
  Replay replay_;
  std::size_t next_ = 0;
  std::vector<HostEvent> incoming_;
};

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/frame_mailbox.hpp"
#include "host/common/pause_controller.hpp"
#include "host/web/frame_rgba.hpp"
#include "host/web/page_keys.hpp"
#include "host/web/page_pad.hpp"
#include "host/web/wall_pacer.hpp"
#include "machine/host.hpp"

namespace host::web {

// The browser as the machine's host. The game runs on the page's own thread and, where
// the machine is ahead of the clock, gives the page back until its next retrace is due
// (a timer; host_turn.cpp: Asyncify unwinds the game's stack meanwhile), so the page keeps
// drawing and hearing keys. A changed frame asks the page to take the newest (TakeFrame)
// when the turn has ended, or in the browser's next animation frame; MIDI messages go to
// the page's synthesiser with their machine time, which places them.
class WebHost : public machine::Host {
 public:
  // A host that is not `real_time` runs the game as fast as it goes (a replay to be
  // measured), giving the page a turn every few milliseconds.
  explicit WebHost(bool real_time);
  // From here on at the VGA's pace: a play-test runs fast through the start-up screens
  // and the menu, then plays its level in real time.
  void RunRealTime() { real_time_ = true; }

  // The turn the page wants before `time` has come: until the moment it is due while the
  // machine is ahead of the clock (the page is told that moment first), or a frame's time
  // while paused; in a fast run, one every few milliseconds.
  machine::HostTurn WaitUntil(machine::MachineTime time) override;
  void FrameTaken(const machine::FrameView& frame) override;
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;
  void SendMidi(const machine::MidiMessage& message) override;
  void Beep() override;

  // What the page tells the game (PageKeys says which keys reach it). `character` is
  // what the layout types (KeyboardEvent.key), given to the machine in the PC's set.
  // While paused, keys pressed go nowhere and the releases of keys held from before go
  // on. The Pause key is one of the host's actions (the page asks the table first).
  void Key(std::string_view code, bool down, char32_t character);
  void ReleaseAllKeys();
  void Quit();
  // The tab hidden and shown again: the pause the window's focus makes on the desktop.
  void Shown(bool shown);
  // The player's Pause (the Pause key, or a key or button the page binds to it).
  void PauseAsked();
  // A controller's reading, once per animation frame; returns the host's actions its
  // buttons asked for. While paused its buttons press nothing; what it lets go goes up.
  std::vector<HostAction> Pad(const Controls& controls, const PadReading& reading);

  // The page draws: the newest picture, when one came since the last call
  // (nullptr otherwise), valid until the next call; ShownRetrace() is its retrace and
  // ShownChange() the part of it that differs from the picture taken before.
  const RgbaPicture* TakeFrame();
  std::uint64_t ShownRetrace() const { return shown_retrace_; }
  Rect ShownChange() const { return shown_change_; }

  std::uint64_t Retraces() const { return retraces_; }
  int Resyncs() const { return pacer_.Resyncs(); }

 private:
  void Push(machine::HostEvent event) { pending_.push_back(event); }
  // The pause as the controller now has it, to the clock and to the page.
  void ApplyPause();

  bool real_time_;
  WallPacer pacer_;
  PauseController pause_{true};
  double paused_at_ms_ = 0;
  bool quitting_ = false;  // a paused game ends too
  double last_turn_ms_ = 0, last_kept_ms_ = 0;
  bool turned_ = false;          // a fast run's turn was just given: its time counts from now
  std::uint64_t fast_asks_ = 0;  // a fast run reads the clock at every so many
  std::uint64_t retraces_ = 0;
  std::vector<machine::HostEvent> pending_;
  PageKeys keys_;
  PagePad pad_;
  FrameCopy newest_;
  bool fresh_ = false;  // newest_ not taken yet, and the page asked for a frame
  RgbaPicture shown_;   // one buffer, the page's picture from one frame to the next
  std::uint64_t shown_retrace_ = 0;
  Rect shown_change_;
};

}  // namespace host::web

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/web_host.hpp"

#include <emscripten.h>

namespace {

// The page's side (web/page/games.js puts `d2Page` on the module). A turn lasts until
// the moment named before it (host_turn.cpp gives it): a timer on the page. A new picture
// asks the page to take it (TakeFrame) once the turn has ended, or in the browser's next
// animation frame where it cannot draw off the page and in a fast run: at most once a
// retrace, and not at all while the picture stands.
// clang-format off
EM_JS(void, d2_wake_at, (double due_ms), { Module.d2Page.wakeAt(due_ms); });
EM_JS(void, d2_frame_waits, (), { Module.d2Page.frameWaits(); });
EM_JS(void, d2_midi, (double time, const std::uint8_t* bytes, int size), {
  Module.d2Page.midi(time, HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, d2_beep, (), { Module.d2Page.beep(); });
EM_JS(void, d2_paused, (int paused), {
  if (Module.d2Page.paused) Module.d2Page.paused(paused !== 0);
});
// clang-format on

constexpr double kTurnEveryMs = 8;    // how long a fast run keeps the page waiting
constexpr double kShowEveryMs = 100;  // and how often it shows a frame
// How often a paused game looks whether its pause has ended: about a frame, as before.
constexpr double kPausedLookEveryMs = 1000.0 / 70;
// A fast run reads the page's clock at every so many retraces only: a retrace takes the
// game a few microseconds there, and each reading is a call out to the page.
constexpr std::uint64_t kFastClockEvery = 32;

}  // namespace

namespace host::web {

WebHost::WebHost(bool real_time) : real_time_(real_time) {}

machine::HostTurn WebHost::WaitUntil(machine::MachineTime time) {
  if (!real_time_) {
    if (!turned_ && ++fast_asks_ % kFastClockEvery != 0)
      return machine::HostTurn::kNone;
    const double now = emscripten_get_now();
    if (turned_) {
      turned_ = false;
      last_turn_ms_ = now;
    }
    if (now - last_turn_ms_ < kTurnEveryMs)
      return machine::HostTurn::kNone;
    turned_ = true;
    return machine::HostTurn::kBrief;
  }
  const double now = emscripten_get_now();
  // The clock stands while paused, a pause that comes in the middle of a wait too; the
  // time paused is taken out when the pause ends, and each ask reckons the wait again.
  if (pause_.Paused() && !quitting_) {
    d2_wake_at(now + kPausedLookEveryMs);
    return machine::HostTurn::kUntilDue;
  }
  const double due = pacer_.DueAt(time, now);
  if (now < due) {
    d2_wake_at(due);
    return machine::HostTurn::kUntilDue;
  }
  return machine::HostTurn::kNone;
}

void WebHost::FrameTaken(const machine::FrameView& frame) {
  retraces_ = frame.retrace;
  // A fast run keeps a frame for showing only every so often: comparing every one with
  // the last would cost more than the game.
  if (!real_time_) {
    if (frame.retrace % kFastClockEvery != 0)
      return;
    const double now = emscripten_get_now();
    if (now - last_kept_ms_ < kShowEveryMs)
      return;
    last_kept_ms_ = now;
  }
  if (newest_.ShowsSameAs(frame))
    return;
  newest_.CopyFrom(frame);
  if (!fresh_) {
    fresh_ = true;
    d2_frame_waits();
  }
}

const RgbaPicture* WebHost::TakeFrame() {
  if (!fresh_)
    return nullptr;
  fresh_ = false;
  shown_change_ = shown_.Show(newest_);
  shown_retrace_ = newest_.retrace;
  return &shown_;
}

void WebHost::TakeEvents(std::uint64_t, std::vector<machine::HostEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void WebHost::SendMidi(const machine::MidiMessage& message) {
  if (!real_time_)
    return;  // nothing to hear at that speed
  d2_midi(static_cast<double>(message.time), message.bytes.data(),
          static_cast<int>(message.bytes.size()));
}

void WebHost::Beep() {
  d2_beep();
}

void WebHost::ApplyPause() {
  const double now = emscripten_get_now();
  if (pause_.Paused())
    paused_at_ms_ = now;
  else
    pacer_.Delay(now - paused_at_ms_);
  d2_paused(pause_.Paused() ? 1 : 0);
}

void WebHost::Shown(bool shown) {
  using Focus = PauseController::Focus;
  if (real_time_ && pause_.Event(shown ? Focus::kBack : Focus::kAway))
    ApplyPause();
}

void WebHost::PauseAsked() {
  // Keys and buttons come only to a shown tab, so this is the player's Pause alone.
  pause_.Event(PauseController::Focus::kSame);
  if (real_time_ && pause_.PauseAsked())
    ApplyPause();
}

void WebHost::Key(std::string_view code, bool down, char32_t character) {
  if (down && pause_.Paused())
    return;  // nowhere, and so its release with it
  if (const std::optional<machine::HostEvent> event = keys_.Key(code, down, character))
    Push(*event);
}

std::vector<HostAction> WebHost::Pad(const Controls& controls, const PadReading& reading) {
  std::vector<machine::HostEvent> events;
  std::vector<HostAction> actions = pad_.Read(controls, reading, pause_.Paused(), events);
  for (const machine::HostEvent& event : events) Push(event);
  return actions;
}

void WebHost::ReleaseAllKeys() {
  Push(keys_.ReleaseAll());
}

void WebHost::Quit() {
  quitting_ = true;
  Push({machine::HostEvent::Kind::Quit, 0, 0});
}

}  // namespace host::web

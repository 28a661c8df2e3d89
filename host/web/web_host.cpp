// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/web_host.hpp"

#include <emscripten.h>

#include "host/web/frame_rgba.hpp"

namespace {

// The page's side (web/page/games.js puts `d2Page` on the module).
// clang-format off
EM_JS(void, d2_draw, (const std::uint8_t* rgba, int width, int height, double retrace), {
  Module.d2Page.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, retrace);
});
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
    Present();
    turned_ = true;
    return machine::HostTurn::kBrief;
  }
  const double now = emscripten_get_now();
  // The clock stands while paused, a pause that comes in the middle of a wait too; the
  // time paused is taken out when the pause ends, and each ask reckons the wait again.
  if (pause_.Paused() && !quitting_) {
    Present();
    return machine::HostTurn::kUntilNextFrame;
  }
  if (now < pacer_.DueAt(time, now)) {
    Present();
    return machine::HostTurn::kUntilNextFrame;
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
  fresh_ = true;
}

void WebHost::Present() {
  if (!fresh_)
    return;
  fresh_ = false;
  FrameToRgba(newest_, rgb_, rgba_);
  d2_draw(rgba_.data(), rgb_.width, rgb_.height, static_cast<double>(newest_.retrace));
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

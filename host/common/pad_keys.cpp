// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/pad_keys.hpp"

namespace host {

using machine::HostEvent;

// Turns controller buttons and the left stick into key events. Press and Release keep two maps in
// step: `pressed_` holds the key each source pressed, `holders_` how many sources hold each key,
// so only the first press and the last release send an event.
HostAction PadKeys::ButtonDown(const Controls& controls, int pad, PadButton button, bool paused,
                               std::vector<HostEvent>& out) {
  if (const HostAction action = controls.actions.OfButton(button); action != HostAction::kNone)
    return action;
  const Controls::Target target = controls.OfButton(button);
  if (target == Controls::kPause)
    return HostAction::kTogglePause;
  if (!paused)
    Press({pad, static_cast<int>(button)}, target, out);
  return HostAction::kNone;
}

void PadKeys::ButtonUp(int pad, PadButton button, std::vector<HostEvent>& out) {
  Release({pad, static_cast<int>(button)}, out);
}

// Between the thresholds, about 0.24 and 0.49, nothing changes: a lean of 0.3 keeps a held arrow
// down but presses none, so a trembling stick does not repeat it.
void PadKeys::Stick(int pad, Axis axis, double lean, bool paused, std::vector<HostEvent>& out) {
  const bool across = axis == Axis::kX;
  const Source negative{pad, across ? kStickLeft : kStickUp};
  const Source positive{pad, across ? kStickRight : kStickDown};
  // Let go before pressing, so that a stick thrown across lets go of one arrow first.
  if (lean > -kStickRelease)
    Release(negative, out);
  if (lean < kStickRelease)
    Release(positive, out);
  if (paused)
    return;
  if (lean <= -kStickPress)
    Press(negative, across ? machine::keys::kLeft : machine::keys::kUp, out);
  if (lean >= kStickPress)
    Press(positive, across ? machine::keys::kRight : machine::keys::kDown, out);
}

void PadKeys::LetGo(int pad, std::vector<HostEvent>& out) {
  for (auto it = pressed_.begin(); it != pressed_.end();) {
    // Step on first, because Release erases this entry and would invalidate the iterator.
    const Source source = (it++)->first;
    if (source.first == pad)
      Release(source, out);
  }
}

void PadKeys::Press(Source source, machine::KeyId key, std::vector<HostEvent>& out) {
  // Stick calls this again while the lean lasts; counting a source twice would leave its key held.
  if (key == Controls::kNothing || pressed_.contains(source))
    return;
  pressed_[source] = key;
  if (holders_[key]++ == 0)
    out.push_back(HostEvent{HostEvent::Kind::KeyDown, key, 0});
}

void PadKeys::Release(Source source, std::vector<HostEvent>& out) {
  const auto it = pressed_.find(source);
  if (it == pressed_.end())
    return;
  // The key comes from the press, not the current controls, so remapping a held button still
  // releases the right key.
  const machine::KeyId key = it->second;
  pressed_.erase(it);
  if (--holders_[key] == 0) {
    holders_.erase(key);
    out.push_back(HostEvent{HostEvent::Kind::KeyUp, key, 0});
  }
}

}  // namespace host

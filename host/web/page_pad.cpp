// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_pad.hpp"

#include "host/web/page_actions.hpp"

namespace host::web {

namespace {
constexpr int kStandardButtons = 17;
}  // namespace

std::vector<HostAction> PagePad::Read(const Controls& controls, const PadReading& reading,
                                      bool paused, std::vector<machine::HostEvent>& out) {
  std::vector<HostAction> actions;
  for (int index = 0; index < kStandardButtons; ++index) {
    const std::uint32_t bit = 1u << index;
    const bool now = (reading.buttons & bit) != 0;
    const bool before = (buttons_ & bit) != 0;
    if (now == before)
      continue;
    if (!now) {
      Release(index, out);
      continue;
    }
    const std::optional<PadButton> button = PadButtonOfStandardGamepad(index);
    if (!button)
      continue;
    HostAction action = controls.actions.OfButton(*button);
    if (action == HostAction::kNone && controls.OfButton(*button) == Controls::kPause)
      action = HostAction::kTogglePause;
    if (action != HostAction::kNone) {
      actions.push_back(action);
    } else if (!paused && controls.OfButton(*button) != Controls::kNothing) {
      Press(index, controls.OfButton(*button), out);
    }
  }
  buttons_ = reading.buttons;
  Axis(reading.x, kStickLeft, kStickRight, paused, out);
  Axis(reading.y, kStickUp, kStickDown, paused, out);
  return actions;
}

void PagePad::LetGo(std::vector<machine::HostEvent>& out) {
  while (!pressed_.empty()) Release(pressed_.begin()->first, out);
  buttons_ = 0;
}

void PagePad::Axis(double value, int negative, int positive, bool paused,
                   std::vector<machine::HostEvent>& out) {
  // Let go before pressing, so that a stick thrown across lets go of one arrow first.
  if (value > -kStickRelease)
    Release(negative, out);
  if (value < kStickRelease)
    Release(positive, out);
  if (paused)
    return;
  const auto arrow = [](int direction) {
    return direction == kStickLeft    ? machine::keys::kLeft
           : direction == kStickRight ? machine::keys::kRight
           : direction == kStickUp    ? machine::keys::kUp
                                      : machine::keys::kDown;
  };
  if (value <= -kStickPress)
    Press(negative, arrow(negative), out);
  if (value >= kStickPress)
    Press(positive, arrow(positive), out);
}

void PagePad::Press(int source, machine::KeyId key, std::vector<machine::HostEvent>& out) {
  if (pressed_.contains(source))
    return;
  pressed_[source] = key;
  if (holders_[key]++ == 0)
    out.push_back({machine::HostEvent::Kind::KeyDown, key, 0});
}

void PagePad::Release(int source, std::vector<machine::HostEvent>& out) {
  const auto it = pressed_.find(source);
  if (it == pressed_.end())
    return;
  const machine::KeyId key = it->second;
  pressed_.erase(it);
  if (--holders_[key] == 0) {
    holders_.erase(key);
    out.push_back({machine::HostEvent::Kind::KeyUp, key, 0});
  }
}

}  // namespace host::web

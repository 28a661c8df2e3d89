// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_pad.hpp"

#include "host/web/page_actions.hpp"

namespace host::web {

namespace {
// Compares each reading of the controller with the buttons of the last, kept in buttons_, and
// gives PadKeys only the buttons that changed, but the stick at every reading. LetGo clears that
// record, so a button still held at the next Read counts as newly pressed.
constexpr int kStandardButtons = 17;
}  // namespace

std::vector<HostAction> PagePad::Read(const Controls& controls, const PadReading& reading,
                                      bool paused, std::vector<machine::HostEvent>& out) {
  std::vector<HostAction> actions;
  for (int index = 0; index < kStandardButtons; ++index) {
    const std::uint32_t bit = 1u << index;
    const bool now = (reading.buttons & bit) != 0;
    const bool before = (buttons_ & bit) != 0;
    const std::optional<PadButton> button = PadButtonOfStandardGamepad(index);
    // The triggers have no PadButton, so a change in them is passed over.
    if (now == before || !button)
      continue;
    if (!now) {
      keys_.ButtonUp(kPad, *button, out);
      continue;
    }
    if (const HostAction action = keys_.ButtonDown(controls, kPad, *button, paused, out);
        action != HostAction::kNone)
      actions.push_back(action);
  }
  // Stored after the loop, which needs the old mask throughout: from 0b01 to 0b10, button 0 goes
  // up and button 1 down.
  buttons_ = reading.buttons;
  keys_.Stick(kPad, PadKeys::Axis::kX, reading.x, paused, out);
  keys_.Stick(kPad, PadKeys::Axis::kY, reading.y, paused, out);
  return actions;
}

void PagePad::LetGo(std::vector<machine::HostEvent>& out) {
  keys_.LetGo(kPad, out);
  buttons_ = 0;
}

}  // namespace host::web

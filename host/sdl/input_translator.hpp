// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_events.h>

#include <optional>
#include <set>
#include <vector>

#include "machine/host.hpp"

namespace host {

// Turns the window's SDL events into the machine's host events: physical keys as PC
// keys, the character the player's layout gives, no host key repeats, every key let go
// when the window loses focus, Quit when it closes. Alt+Enter and F12 (a screenshot)
// are the window's own.
class InputTranslator {
 public:
  enum class Action { kNone, kToggleFullscreen, kScreenshot };

  // Feeds one event; finished host events are appended to `out`.
  Action Feed(const SDL_Event& event, std::vector<machine::HostEvent>& out);
  // The end of a batch of events: a key-down still waiting for its text goes out without.
  void Flush(std::vector<machine::HostEvent>& out);

 private:
  // A key-down is held back until the next event, because the character the layout
  // gives it arrives as a text event right behind it.
  std::optional<machine::HostEvent> pending_down_;
  std::set<SDL_Scancode> swallowed_;  // keys whose down the game never saw
};

}  // namespace host

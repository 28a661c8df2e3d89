// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_events.h>

#include <optional>
#include <set>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/pause_controller.hpp"
#include "machine/host.hpp"

namespace host {

// Turns the window's SDL events into the machine's host events: physical keys as PC
// keys (through the player's key mapping), the character the player's layout gives, no
// host key repeats, every key let go when the window loses focus, Quit when it closes.
// The keys of the host's actions (controls.actions: Alt+Enter, Pause, F12, Ctrl+M,
// Ctrl+minus, Ctrl+plus unless the settings bind others) never reach the game: neither
// their key-down nor their key-up goes on.
class InputTranslator {
 public:
  using Action = HostAction;

  // While `pause` has the game paused, keys pressed go nowhere, their releases with them;
  // the releases of keys held from before the pause go on, so that none stays down.
  // `pause` outlives the translator.
  InputTranslator(Controls controls, const PauseController& pause)
      : controls_(std::move(controls)), pause_(pause) {}

  // Feeds one event; finished host events are appended to `out`.
  Action Feed(const SDL_Event& event, std::vector<machine::HostEvent>& out);
  // The end of a batch of events: a key-down still waiting for its text goes out without.
  void Flush(std::vector<machine::HostEvent>& out);

 private:
  Action KeyDown(const SDL_KeyboardEvent& key, std::vector<machine::HostEvent>& out);

  Controls controls_;
  const PauseController& pause_;
  // A key-down is held back until the next event, because the character the layout
  // gives it arrives as a text event right behind it.
  std::optional<machine::HostEvent> pending_down_;
  std::set<SDL_Scancode> swallowed_;  // keys whose down the game never saw
};

}  // namespace host

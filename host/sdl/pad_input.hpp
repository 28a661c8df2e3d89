// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/pad_keys.hpp"
#include "host/common/pause_controller.hpp"
#include "machine/host.hpp"

namespace host {

// Game controllers through SDL's game controller API, as PC keys the shared way
// (host/common/pad_keys.hpp). Controllers come and go while the game runs; one that goes
// lets go of its keys. Main thread.
class PadInput {
 public:
  using Action = HostAction;

  // While `pause` has the game paused, buttons pressed go nowhere (the actions' buttons
  // aside). `pause` outlives the pads' input.
  PadInput(Controls controls, const PauseController& pause)
      : controls_(std::move(controls)), pause_(pause) {}
  ~PadInput();
  PadInput(const PadInput&) = delete;
  PadInput& operator=(const PadInput&) = delete;

  // Feeds one SDL event; key events for the game are appended to `out`.
  Action Feed(const SDL_Event& event, std::vector<machine::HostEvent>& out);
  int Connected() const { return static_cast<int>(open_.size()); }

 private:
  Controls controls_;
  const PauseController& pause_;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  PadKeys keys_;
};

}  // namespace host

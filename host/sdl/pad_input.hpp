// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <utility>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/pause_controller.hpp"
#include "machine/host.hpp"

namespace host {

// Game controllers through SDL's game controller API, as PC keys: each button as the
// player's controls map it (a button of a host action asks for that), the left stick as
// the arrows. Controllers come and go while
// the game runs; one that goes lets go of its keys. A PC key held by several buttons
// (the d-pad's Up and the stick pushed up) goes up when the last lets go. Main thread.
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

  // How far the stick must lean to press an arrow, and come back to let it go.
  static constexpr int kStickPress = 16000, kStickRelease = 8000;

 private:
  // A button, or one of the stick's four directions, of one controller.
  using Source = std::pair<SDL_JoystickID, int>;
  static constexpr int kStickLeft = 100, kStickRight = 101, kStickUp = 102, kStickDown = 103;

  void Press(Source source, machine::KeyId key, std::vector<machine::HostEvent>& out);
  void Release(Source source, std::vector<machine::HostEvent>& out);
  void Axis(SDL_JoystickID pad, int value, int negative, int positive,
            std::vector<machine::HostEvent>& out);

  Controls controls_;
  const PauseController& pause_;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<Source, machine::KeyId> pressed_;
  std::map<machine::KeyId, int> holders_;
};

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/pad_input.hpp"

namespace host {

namespace {

using machine::HostEvent;

// Turns SDL's controller events into key events for the game. Feed opens and closes the devices
// itself and hands buttons and stick moves to keys_, together with the pause state where it
// matters. The assertion ties SDL's button numbers to PadButton at build time, because Feed casts
// one straight to the other.
static_assert(SDL_CONTROLLER_BUTTON_MAX == static_cast<int>(kPadButtons) &&
              SDL_CONTROLLER_BUTTON_A == static_cast<int>(PadButton::kA) &&
              SDL_CONTROLLER_BUTTON_START == static_cast<int>(PadButton::kStart) &&
              SDL_CONTROLLER_BUTTON_DPAD_UP == static_cast<int>(PadButton::kDpadUp) &&
              SDL_CONTROLLER_BUTTON_TOUCHPAD == static_cast<int>(PadButton::kTouchpad));

}  // namespace

PadInput::~PadInput() {
  // This calls into SDL, so the object has to go before SDL's controller subsystem is shut down.
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

PadInput::Action PadInput::Feed(const SDL_Event& event, std::vector<HostEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // A controller already open (it was there when the subsystem started) comes once.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr)
        break;
      // An added event carries a device index, while the removed, button and axis events carry the
      // instance id; the map is therefore keyed by the instance id.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (!open_.emplace(id, controller).second)
        SDL_GameControllerClose(controller);  // SDL counts the opens; ours stays one
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID id = event.cdevice.which;
      // Done whether or not the id is in open_, so that no key of a departed controller stays
      // down.
      keys_.LetGo(id, out);
      if (const auto it = open_.find(id); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = event.cbutton.button;
      // A number beyond the known buttons would become a PadButton that has no name, so it is
      // dropped before the cast.
      if (button < 0 || button >= static_cast<int>(kPadButtons))
        break;
      const auto pad_button = static_cast<PadButton>(button);
      // A release is passed on without asking about the pause, so a button held from before it can
      // still let go.
      if (event.type == SDL_CONTROLLERBUTTONUP) {
        keys_.ButtonUp(event.cbutton.which, pad_button, out);
        break;
      }
      return keys_.ButtonDown(controls_, event.cbutton.which, pad_button, pause_.Paused(), out);
    }
    case SDL_CONTROLLERAXISMOTION: {
      // SDL's -32768 to 32767 as the shared -1 to 1.
      const double lean = event.caxis.value / 32767.0;
      // The lowest value, -32768, comes out as about -1.00003, a hair beyond -1. Axes other than
      // the left stick's two are ignored.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        keys_.Stick(event.caxis.which, PadKeys::Axis::kX, lean, pause_.Paused(), out);
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        keys_.Stick(event.caxis.which, PadKeys::Axis::kY, lean, pause_.Paused(), out);
      break;
    }
    default:
      break;
  }
  return Action::kNone;
}

}  // namespace host

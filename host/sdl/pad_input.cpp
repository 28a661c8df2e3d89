// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/pad_input.hpp"

namespace host {

namespace {

using machine::HostEvent;

static_assert(SDL_CONTROLLER_BUTTON_MAX == static_cast<int>(kPadButtons) &&
              SDL_CONTROLLER_BUTTON_A == static_cast<int>(PadButton::kA) &&
              SDL_CONTROLLER_BUTTON_START == static_cast<int>(PadButton::kStart) &&
              SDL_CONTROLLER_BUTTON_DPAD_UP == static_cast<int>(PadButton::kDpadUp) &&
              SDL_CONTROLLER_BUTTON_TOUCHPAD == static_cast<int>(PadButton::kTouchpad));

}  // namespace

PadInput::~PadInput() {
  for (const auto& [id, controller] : open_) SDL_GameControllerClose(controller);
}

void PadInput::Press(Source source, machine::KeyId key, std::vector<HostEvent>& out) {
  if (key == Controls::kNothing || pressed_.count(source) != 0)
    return;
  pressed_[source] = key;
  if (holders_[key]++ == 0)
    out.push_back(HostEvent{HostEvent::Kind::KeyDown, key, 0});
}

void PadInput::Release(Source source, std::vector<HostEvent>& out) {
  const auto it = pressed_.find(source);
  if (it == pressed_.end())
    return;
  const machine::KeyId key = it->second;
  pressed_.erase(it);
  if (--holders_[key] == 0) {
    holders_.erase(key);
    out.push_back(HostEvent{HostEvent::Kind::KeyUp, key, 0});
  }
}

void PadInput::Axis(SDL_JoystickID pad, int value, int negative, int positive,
                    std::vector<HostEvent>& out) {
  // Let go before pressing, so that a stick thrown across lets go of one arrow first.
  if (value > -kStickRelease)
    Release({pad, negative}, out);
  if (value < kStickRelease)
    Release({pad, positive}, out);
  if (pause_.Paused())
    return;
  const auto arrow = [](int direction) {
    return direction == kStickLeft    ? machine::keys::kLeft
           : direction == kStickRight ? machine::keys::kRight
           : direction == kStickUp    ? machine::keys::kUp
                                      : machine::keys::kDown;
  };
  if (value <= -kStickPress)
    Press({pad, negative}, arrow(negative), out);
  if (value >= kStickPress)
    Press({pad, positive}, arrow(positive), out);
}

PadInput::Action PadInput::Feed(const SDL_Event& event, std::vector<HostEvent>& out) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // A controller already open (it was there when the subsystem started) comes once.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr)
        break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (!open_.emplace(id, controller).second)
        SDL_GameControllerClose(controller);  // SDL counts the opens; ours stays one
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const SDL_JoystickID id = event.cdevice.which;
      for (auto it = pressed_.begin(); it != pressed_.end();) {
        const Source source = (it++)->first;
        if (source.first == id)
          Release(source, out);
      }
      if (const auto it = open_.find(id); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int button = event.cbutton.button;
      if (button < 0 || button >= static_cast<int>(kPadButtons))
        break;
      const Source source{event.cbutton.which, button};
      if (event.type == SDL_CONTROLLERBUTTONUP) {
        Release(source, out);
        break;
      }
      const auto pad_button = static_cast<PadButton>(button);
      if (const Action action = controls_.actions.OfButton(pad_button); action != Action::kNone)
        return action;
      const Controls::Target target = controls_.OfButton(pad_button);
      if (target == Controls::kPause)
        return Action::kTogglePause;
      if (!pause_.Paused())
        Press(source, target, out);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        Axis(event.caxis.which, event.caxis.value, kStickLeft, kStickRight, out);
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        Axis(event.caxis.which, event.caxis.value, kStickUp, kStickDown, out);
      break;
    default:
      break;
  }
  return Action::kNone;
}

}  // namespace host

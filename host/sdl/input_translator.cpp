// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/input_translator.hpp"

#include "host/common/typed_character.hpp"
#include "host/sdl/scancode_keys.hpp"

namespace host {

namespace {

using machine::HostEvent;

// The key as the action table sees it: its place, what the layout prints on it (SDL's
// key code is that character for the keys that print one) and the modifiers held.
KeyPress PressOf(const SDL_Keysym& key) {
  KeyPress press;
  press.key = KeyOfScancode(key.scancode);
  if (key.sym > 0 && key.sym < SDLK_SCANCODE_MASK)
    press.character = static_cast<char32_t>(key.sym);
  press.ctrl = (key.mod & KMOD_CTRL) != 0;
  press.alt = (key.mod & KMOD_ALT) != 0;
  press.shift = (key.mod & KMOD_SHIFT) != 0;
  return press;
}

}  // namespace

void InputTranslator::Flush(std::vector<HostEvent>& out) {
  if (pending_down_)
    out.push_back(*pending_down_);
  pending_down_.reset();
}

InputTranslator::Action InputTranslator::KeyDown(const SDL_KeyboardEvent& event,
                                                 std::vector<HostEvent>& out) {
  const SDL_Scancode scancode = event.keysym.scancode;
  if (event.repeat != 0)
    return Action::kNone;  // the machine repeats keys itself; a held F12 takes one shot
  Action hotkey = controls_.actions.OfKey(PressOf(event.keysym));
  const auto key = KeyOfScancode(scancode);
  const Controls::Target target = key ? controls_.OfKey(*key) : Controls::kNothing;
  if (hotkey == Action::kNone && target == Controls::kPause)
    hotkey = Action::kTogglePause;
  if (hotkey != Action::kNone || target == Controls::kNothing || pause_.Paused()) {
    swallowed_.insert(scancode);
    return hotkey;
  }
  if (target != *key) {
    // A key that stands for another types that key's US character, not its own.
    out.push_back(HostEvent{HostEvent::Kind::KeyDown, target, 0});
    return Action::kNone;
  }
  pending_down_ = HostEvent{HostEvent::Kind::KeyDown, target, 0};
  return Action::kNone;
}

InputTranslator::Action InputTranslator::Feed(const SDL_Event& event, std::vector<HostEvent>& out) {
  if (event.type == SDL_TEXTINPUT) {
    if (pending_down_) {
      pending_down_->character = Cp437FromTyped(event.text.text);
      Flush(out);
    }
    return Action::kNone;
  }
  Flush(out);

  switch (event.type) {
    case SDL_KEYDOWN:
      return KeyDown(event.key, out);
    case SDL_KEYUP: {
      const SDL_Scancode scancode = event.key.keysym.scancode;
      const auto key = KeyOfScancode(scancode);
      // A key of an action is the host's when it goes up, also after a lost focus.
      if (swallowed_.erase(scancode) != 0 || (key && controls_.actions.HoldsKey(*key)))
        break;
      if (key) {
        const Controls::Target target = controls_.OfKey(*key);
        if (target != Controls::kNothing && target != Controls::kPause)
          out.push_back(HostEvent{HostEvent::Kind::KeyUp, target, 0});
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        swallowed_.clear();
        out.push_back(HostEvent{HostEvent::Kind::ReleaseAllKeys, 0, 0});
      }
      break;
    case SDL_QUIT:
      out.push_back(HostEvent{HostEvent::Kind::Quit, 0, 0});
      break;
    default:
      break;
  }
  return Action::kNone;
}

}  // namespace host

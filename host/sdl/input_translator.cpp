// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/input_translator.hpp"

#include "host/common/typed_character.hpp"
#include "host/sdl/scancode_keys.hpp"

namespace host {

namespace {

using machine::HostEvent;

// Feed takes SDL events one at a time, appends what the machine should see to `out` and returns an
// action when a hotkey was struck. A plain key-down waits in pending_down_ until the next event
// either gives it a character or sends it out bare, so Flush has to follow the last event of a
// batch. Keys kept from the game are noted in swallowed_, which the key-up consults to drop their
// release too.
bool IsEnter(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

// Ctrl+M, Ctrl+minus and Ctrl+plus. M and the main row's minus and plus go by what the
// layout prints on the key (on a US board plus is the key of "="); the keypad's by place.
InputTranslator::Action SoundHotkey(const SDL_Keysym& key) {
  using Action = InputTranslator::Action;
  if ((key.mod & KMOD_CTRL) == 0)
    return Action::kNone;
  if (key.sym == SDLK_m)
    return Action::kToggleMute;
  if (key.sym == SDLK_MINUS || key.scancode == SDL_SCANCODE_KP_MINUS)
    return Action::kVolumeDown;
  if (key.sym == SDLK_PLUS || key.sym == SDLK_EQUALS || key.scancode == SDL_SCANCODE_KP_PLUS)
    return Action::kVolumeUp;
  return Action::kNone;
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
  Action hotkey = Action::kNone;
  if (IsEnter(scancode) && (event.keysym.mod & KMOD_ALT) != 0)
    hotkey = Action::kToggleFullscreen;
  else if (scancode == SDL_SCANCODE_PAUSE)
    hotkey = Action::kTogglePause;
  else if (scancode == SDL_SCANCODE_F12)
    hotkey = Action::kScreenshot;
  else
    hotkey = SoundHotkey(event.keysym);
  const auto key = KeyOfScancode(scancode);
  const Controls::Target target = key ? controls_.OfKey(*key) : Controls::kNothing;
  // A key the player mapped to pause acts like the Pause key, unless a fixed hotkey has claimed it
  // first.
  if (hotkey == Action::kNone && target == Controls::kPause)
    hotkey = Action::kTogglePause;
  if (hotkey != Action::kNone || target == Controls::kNothing || paused_) {
    swallowed_.insert(scancode);
    return hotkey;
  }
  // `key` holds a value here: without one the target was kNothing, and the branch above returned.
  if (target != *key) {
    // A key that stands for another types that key's US character, not its own.
    out.push_back(HostEvent{HostEvent::Kind::KeyDown, target, 0});
    return Action::kNone;
  }
  pending_down_ = HostEvent{HostEvent::Kind::KeyDown, target, 0};
  return Action::kNone;
}

InputTranslator::Action InputTranslator::Feed(const SDL_Event& event, std::vector<HostEvent>& out) {
  // Text with no key-down waiting is dropped, such as that of a swallowed key or a second text
  // event after one key.
  if (event.type == SDL_TEXTINPUT) {
    if (pending_down_) {
      pending_down_->character = Cp437FromTyped(event.text.text);
      Flush(out);
    }
    return Action::kNone;
  }
  // The older key-down goes out before this event adds anything, so the machine gets keys in the
  // order they were struck.
  Flush(out);

  switch (event.type) {
    case SDL_KEYDOWN:
      return KeyDown(event.key, out);
    case SDL_KEYUP: {
      const SDL_Scancode scancode = event.key.keysym.scancode;
      // Erasing reports whether the press was kept back and forgets it, so the key's next press is
      // judged afresh.
      if (swallowed_.erase(scancode) != 0 || scancode == SDL_SCANCODE_F12)
        break;
      if (const auto key = KeyOfScancode(scancode)) {
        const Controls::Target target = controls_.OfKey(*key);
        if (target != Controls::kNothing && target != Controls::kPause)
          out.push_back(HostEvent{HostEvent::Kind::KeyUp, target, 0});
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        swallowed_.clear();
        // The flush above has sent any waiting key-down already, so this lets go of that key as
        // well.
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

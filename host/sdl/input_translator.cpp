// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/input_translator.hpp"

#include "host/common/typed_character.hpp"
#include "host/sdl/scancode_keys.hpp"

namespace host {

namespace {

using machine::HostEvent;

bool IsEnter(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

void InputTranslator::Flush(std::vector<HostEvent>& out) {
  if (pending_down_)
    out.push_back(*pending_down_);
  pending_down_.reset();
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
    case SDL_KEYDOWN: {
      const SDL_Scancode scancode = event.key.keysym.scancode;
      if (event.key.repeat != 0)
        break;  // the machine repeats keys itself
      if (IsEnter(scancode) && (event.key.keysym.mod & KMOD_ALT) != 0) {
        swallowed_.insert(scancode);
        return Action::kToggleFullscreen;
      }
      if (const auto key = KeyOfScancode(scancode)) {
        pending_down_ = HostEvent{HostEvent::Kind::KeyDown, *key, 0};
      }
      break;
    }
    case SDL_KEYUP: {
      const SDL_Scancode scancode = event.key.keysym.scancode;
      if (swallowed_.erase(scancode) != 0)
        break;
      if (const auto key = KeyOfScancode(scancode)) {
        out.push_back(HostEvent{HostEvent::Kind::KeyUp, *key, 0});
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

// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's display on Windows: the desktop is always there and there is no X connection,
// so the window's loop looks every 2 ms, as SDL's own wait does.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "host/sdl/sdl_display.hpp"

namespace host {

SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}

SdlSubsystem::~SdlSubsystem() {
  if (ok_)
    SDL_QuitSubSystem(flags_);
}

SdlDisplay::SdlDisplay() : driver_chosen_(std::getenv("SDL_VIDEODRIVER") != nullptr) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  events_.emplace(SDL_INIT_EVENTS);
  if (!events_->ok())
    events_error_ = std::string("cannot start the display: ") + SDL_GetError();
}

SdlDisplay::~SdlDisplay() {
  video_.reset();
  events_.reset();
  if (!abandoned_)
    SDL_Quit();
}

bool SdlDisplay::StartVideo(std::string& error) {
  video_.emplace(SDL_INIT_VIDEO);
  if (video_->ok())
    return true;
  error = std::string("cannot start the display: ") + SDL_GetError();
  return false;
}

void SdlDisplay::Abandon() {
  abandoned_ = true;
  if (video_)
    video_->Abandon();
}

std::string WhyNoDisplay() {
  return {};
}

XConnection::XConnection(SDL_Window*, std::atomic<bool>& lost, std::string& protocol_error)
    : display_(nullptr), lost_(lost), protocol_error_(protocol_error) {}

XConnection::~XConnection() = default;

int XConnection::Socket() const {
  return -1;
}

bool XConnection::HasQueued() const {
  return false;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_display.hpp"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "host/sdl/display_system.hpp"

namespace host {

// Brings SDL up in steps and takes it down in reverse: SdlDisplay's constructor starts the events,
// StartVideo adds the video, and the destructor closes video, events and then SDL. After Abandon,
// closing the video and the final SDL_Quit are skipped.
SdlSubsystem::SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}

SdlSubsystem::~SdlSubsystem() {
  if (ok_)
    SDL_QuitSubSystem(flags_);
}

SdlDisplay::SdlDisplay() : driver_chosen_(std::getenv("SDL_VIDEODRIVER") != nullptr) {
  // Hints have to be set before the subsystem that reads them starts.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!driver_chosen_)
    drivers_ = display_system::DriversToTry();
  if (drivers_ && !drivers_->empty())
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers_->c_str());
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
  // With no driver chosen and none to try, SDL is not asked at all and video_ stays empty.
  if (driver_chosen_ || drivers_)
    video_.emplace(SDL_INIT_VIDEO);
  if (video_ && video_->ok())
    return true;
  error = !driver_chosen_ ? display_system::NoVideoMessage()
                          : std::string("cannot start the display: ") + SDL_GetError();
  return false;
}

void SdlDisplay::Abandon() {
  abandoned_ = true;
  // Clearing the subsystem's ok flag makes its destructor skip the quit call.
  if (video_)
    video_->Abandon();
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's display on Windows: the desktop is always there, SDL picks its driver, and
// there is no X connection, so the window's loop looks every 2 ms, as SDL's own wait does.
#include <SDL.h>

#include <string>

#include "host/sdl/display_system.hpp"
#include "host/sdl/sdl_display.hpp"

namespace host {

namespace display_system {

std::optional<std::string> DriversToTry() {
  return std::string();
}

std::string NoVideoMessage() {
  return std::string("cannot start the display: ") + SDL_GetError();
}

}  // namespace display_system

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

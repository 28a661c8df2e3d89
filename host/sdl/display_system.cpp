// SPDX-License-Identifier: GPL-3.0-or-later
// The window's display on X11 and Wayland: the drivers worth trying, the message when no
// display answers, and the watch on the window's X connection.
#include "host/sdl/display_system.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "host/sdl/display_choice.hpp"
#include "host/sdl/sdl_display.hpp"

namespace host {

namespace {

int QuietXlibIoError(Display*) {
  return 0;
}

void NoteDisplayLost(Display*, void* lost) {
  static_cast<std::atomic<bool>*>(lost)->store(true);
}

// The window's X connection; null off X11.
Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  return info.info.x11.display;
}

}  // namespace

namespace display_system {

std::optional<std::string> DriversToTry() {
  std::string drivers = VisibleVideoDrivers(DisplayNames::OfEnvironment());
  if (drivers.empty())
    return std::nullopt;
  return drivers;
}

std::string NoVideoMessage() {
  return NoDisplayMessage(DisplayNames::OfEnvironment());
}

}  // namespace display_system

std::string WhyNoDisplay() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr)
    return {};
  const DisplayNames names = DisplayNames::OfEnvironment();
  const std::string drivers = VisibleVideoDrivers(names);
  if (drivers.empty())
    return NoDisplayMessage(names);
  if (drivers != "x11")
    return {};  // SDL tries Wayland itself
  // A connection that answers is closed at once; SDL opens its own.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return NoDisplayMessage(names);
  XCloseDisplay(display);
  return {};
}

// Xlib's error handler takes no argument of ours: the one connection watched.
struct XConnection::ErrorWatch {
  static inline std::atomic<XConnection*> in_force{nullptr};

  // Called by Xlib on the window's thread, in the request that failed; the first error
  // is kept.
  static int Note(Display* display, XErrorEvent* error) {
    XConnection* x = in_force;
    if (x == nullptr || display != x->display_)
      return 0;
    if (x->protocol_error_.empty()) {
      char text[128] = {};
      XGetErrorText(display, error->error_code, text, sizeof text);
      x->protocol_error_ = text[0] != '\0' ? text : "error " + std::to_string(error->error_code);
    }
    x->lost_.store(true);
    return 0;
  }
};

XConnection::XConnection(SDL_Window* window, std::atomic<bool>& lost, std::string& protocol_error)
    : display_(XDisplayOf(window)), lost_(lost), protocol_error_(protocol_error) {
  if (display_ == nullptr)
    return;
  previous_ = XSetIOErrorHandler(&QuietXlibIoError);
  XSetIOErrorExitHandler(display_, &NoteDisplayLost, &lost);
  ErrorWatch::in_force = this;
  previous_error_ = reinterpret_cast<void*>(XSetErrorHandler(&ErrorWatch::Note));
}

XConnection::~XConnection() {
  if (display_ == nullptr)
    return;
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_error_));
  ErrorWatch::in_force = nullptr;
  XSetIOErrorHandler(previous_);
}

int XConnection::Socket() const {
  return display_ != nullptr ? ConnectionNumber(display_) : -1;
}

bool XConnection::HasQueued() const {
  return display_ != nullptr && XEventsQueued(display_, QueuedAlready) != 0;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window_watch.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <stdexcept>

namespace bench {

namespace {

// A window may be gone by the time its damage is dropped; that is no error here.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

struct WindowWatch::State {
  Display* display = nullptr;
  int damage_event = 0;
};

WindowWatch::WindowWatch() : state_(new State) {
  state_->display = XOpenDisplay(nullptr);
  int damage_error = 0;
  if (state_->display == nullptr ||
      !XDamageQueryExtension(state_->display, &state_->damage_event, &damage_error)) {
    if (state_->display != nullptr)
      XCloseDisplay(state_->display);
    delete state_;
    throw std::runtime_error("needs an X display with the DAMAGE extension ($DISPLAY)");
  }
  XSetErrorHandler(&IgnoreXError);
  XSelectInput(state_->display, DefaultRootWindow(state_->display), SubstructureNotifyMask);
  XSync(state_->display, False);
}

WindowWatch::~WindowWatch() {
  XCloseDisplay(state_->display);
  delete state_;
}

std::optional<WindowWatch::Clock::time_point> WindowWatch::FirstDrawing(Clock::time_point limit) {
  Display* display = state_->display;
  Window window = 0;
  Damage damage = 0;
  std::optional<Clock::time_point> drawn;
  while (!drawn) {
    while (!drawn && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // The game's window, not the small helper windows a toolkit may make. Damage is
      // taken before the window can be mapped and drawn in: its creator must still map
      // it, which needs a round trip we are ahead of.
      if (event.type == CreateNotify && window == 0 && event.xcreatewindow.width >= 320 &&
          event.xcreatewindow.height >= 200) {
        window = event.xcreatewindow.window;
        damage = XDamageCreate(display, window, XDamageReportNonEmpty);
        XFlush(display);
      } else if (event.type == state_->damage_event + XDamageNotify &&
                 reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == window) {
        drawn = Clock::now();
      }
    }
    if (drawn)
      break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
    if (left.count() <= 0)
      break;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  if (damage != 0) {
    XDamageDestroy(display, damage);
    XSync(display, False);
  }
  return drawn;
}

}  // namespace bench

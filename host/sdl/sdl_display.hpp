// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_stdinc.h>

#include <atomic>
#include <optional>
#include <string>

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

namespace host {

// Keeps an SDL subsystem up for as long as it is in scope.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flags);
  ~SdlSubsystem();
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  bool ok() const { return ok_; }
  // Leaves the subsystem as it is: its display has gone, and closing it would talk to it.
  void Abandon() { ok_ = false; }

 private:
  Uint32 flags_;
  bool ok_;
};

// SDL started for the window, from its events to its video, and closed at the end. The
// program catches the signals itself (host/common/stop_signals.hpp), and only the drivers
// of displays someone can see are tried unless the player chose one (SDL_VIDEODRIVER).
class SdlDisplay {
 public:
  SdlDisplay();
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // Empty when SDL's events have started, else what went wrong.
  const std::string& EventsError() const { return events_error_; }
  // Starts the video; false, with why in the player's words, when there is no display.
  bool StartVideo(std::string& error);
  // The display went away: nothing more may go to it, so SDL is left as it is.
  void Abandon();

 private:
  bool driver_chosen_;
  std::optional<std::string> drivers_;  // none: no display anyone can see is named
  std::string events_error_;
  std::optional<SdlSubsystem> events_;
  std::optional<SdlSubsystem> video_;
  bool abandoned_ = false;
};

// Looked at before a window's run opens any of its files, so that a run that cannot show
// its window refuses to start rather than leave its outputs empty: the message when no
// display is named, or when the only one named is an X display that does not answer.
// Empty when the window may open (or the player chose SDL's driver himself).
std::string WhyNoDisplay();

// The window's X connection, where there is one (none off X11), watched while it lives.
// Xlib ends the process when its connection to the X server breaks, unless told
// otherwise: `lost` is set instead, the game is then ended as if its window had been
// closed, and the files it writes are completed. Only the window's thread talks to the X
// server (the game's thread wakes it through ThreadWake), so the window's connection is
// the one to watch. Xlib's own lines about the loss are not printed.
// An X protocol error (the window destroyed under the program by another client, as
// `xdotool windowclose` does) would end the process through Xlib's default handler, with
// the run's files unfinished: it sets `lost` too, and `protocol_error` says what the
// server refused; the window is then left alone, as every later request about it would
// fail the same way.
class XConnection {
 public:
  XConnection(SDL_Window* window, std::atomic<bool>& lost, std::string& protocol_error);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  // The connection's socket, to wait on; -1 off X11.
  int Socket() const;
  // Whether Xlib has already read in events (they would not wake a wait on the socket).
  bool HasQueued() const;

 private:
  struct ErrorWatch;
  _XDisplay* display_;
  int (*previous_)(_XDisplay*) = nullptr;
  std::atomic<bool>& lost_;
  std::string& protocol_error_;
  void* previous_error_ = nullptr;  // Xlib's XErrorHandler
};

}  // namespace host

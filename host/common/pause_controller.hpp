// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace host {

// The game's pause, the one place it is kept. It has two causes: the player's own (the
// Pause key, a controller's pause button) and the focus's (the window lost its focus or
// was minimised, the page's tab was hidden), which begins only with auto-pause on and
// only when the game is running. The window or tab coming back ends only a pause that
// its going away began, never one the player asked for; the player's Pause ends either.
// Used on one thread: the window's event loop, or the page's.
class PauseController {
 public:
  enum class Focus { kSame, kAway, kBack };

  explicit PauseController(bool auto_pause) : auto_pause_(auto_pause) {}

  // Each event of the window, in two steps. First how it moved the focus, before its keys
  // are looked at: so the key that brings the window back goes to the game. Returns true
  // when the pause began or ended.
  bool Event(Focus focus);
  // Then the player's Pause, when the event was one: the pause toggles, except when this
  // same event has just ended the focus's pause (the Pause key that brings the window back
  // ends that pause and no more). Returns true when the pause began or ended.
  bool PauseAsked();

  bool Paused() const { return cause_ != Cause::kNone; }

 private:
  enum class Cause { kNone, kPlayer, kFocus };

  bool auto_pause_;
  Cause cause_ = Cause::kNone;
  bool back_ended_pause_ = false;  // the event under way ended the focus's pause
};

}  // namespace host

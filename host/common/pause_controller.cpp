// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/pause_controller.hpp"

namespace host {

// Keeps one cause for the pause and runs in two steps: Event comes first for each window event and
// resets the flag that stops PauseAsked from undoing a return which has just ended the focus's
// pause.
bool PauseController::Event(Focus focus) {
  back_ended_pause_ = false;
  if (!auto_pause_)
    return false;
  if (focus == Focus::kBack && cause_ == Cause::kFocus) {
    cause_ = Cause::kNone;
    back_ended_pause_ = true;
    return true;
  }
  if (focus == Focus::kAway && cause_ == Cause::kNone) {
    cause_ = Cause::kFocus;
    return true;
  }
  return false;
}

bool PauseController::PauseAsked() {
  if (back_ended_pause_)
    return false;
  cause_ = Paused() ? Cause::kNone : Cause::kPlayer;
  return true;
}

}  // namespace host

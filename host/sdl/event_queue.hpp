// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <vector>

#include "machine/host.hpp"

namespace host {

// The window's events on their way to the game: the window's thread posts what each pass
// of its loop made, the game's thread takes everything posted at its next retrace, in the
// order it came.
class EventQueue {
 public:
  // Window thread: moves `batch` in (it is left empty); true when it held a Quit, so
  // that the caller can stop pacing the game's last frames.
  bool Post(std::vector<machine::HostEvent>& batch);
  // Game thread: appends every event posted so far to `out`.
  void TakeAll(std::vector<machine::HostEvent>& out);

 private:
  std::mutex mutex_;
  std::vector<machine::HostEvent> events_;
};

}  // namespace host

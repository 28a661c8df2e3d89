// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/event_queue.hpp"

#include <algorithm>

namespace host {

// Hands events from one thread to another through a vector guarded by one mutex. Post appends a
// batch and TakeAll drains the vector, so each event comes out once, in the order it was posted.
bool EventQueue::Post(std::vector<machine::HostEvent>& batch) {
  if (batch.empty())
    return false;
  const bool quit = std::any_of(batch.begin(), batch.end(), [](const machine::HostEvent& e) {
    return e.kind == machine::HostEvent::Kind::Quit;
  });
  {
    const std::lock_guard lock(mutex_);
    events_.insert(events_.end(), batch.begin(), batch.end());
  }
  batch.clear();
  return quit;
}

void EventQueue::TakeAll(std::vector<machine::HostEvent>& out) {
  const std::lock_guard lock(mutex_);
  out.insert(out.end(), events_.begin(), events_.end());
  events_.clear();
}

}  // namespace host

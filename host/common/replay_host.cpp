// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/replay_host.hpp"

#include <utility>

namespace host {

using machine::HostEvent;

ReplayHost::ReplayHost(machine::Host& inner, Replay replay)
    : ForwardingHost(inner), replay_(std::move(replay)) {}

void ReplayHost::TakeEvents(std::uint64_t retrace, std::vector<HostEvent>& out) {
  // The cursor only moves forward, so each replayed event goes out once, in list order, and one
  // whose retrace was passed over comes out at the next call.
  while (next_ < replay_.events.size() && replay_.events[next_].retrace <= retrace) {
    const ReplayEvent& event = replay_.events[next_++];
    out.push_back(
        HostEvent{event.down ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp, event.key, 0});
  }
  // `incoming_` is reused between calls, so the last call's events must go first.
  incoming_.clear();
  inner().TakeEvents(retrace, incoming_);
  for (const HostEvent& event : incoming_) {
    if (event.kind == HostEvent::Kind::Quit)
      out.push_back(event);
  }
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/common/forwarding_host.hpp"
#include "host/common/replay_file.hpp"

namespace host {

// Passes everything on to `inner` but takes the keys from the replay, each at the start
// of its retrace. Of the inner host's events only Quit goes on: live keys and the lost
// focus's release of all keys would make the run differ from the recorded one.
class ReplayHost : public ForwardingHost {
 public:
  ReplayHost(machine::Host& inner, Replay replay);

  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;

  const Replay& replay() const { return replay_; }
  bool Finished() const { return next_ == replay_.events.size(); }

 private:
  Replay replay_;
  std::size_t next_ = 0;
  std::vector<machine::HostEvent> incoming_;
};

}  // namespace host

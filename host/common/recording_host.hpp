// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "host/common/forwarding_host.hpp"
#include "host/common/game_speed.hpp"

namespace host {

// Passes everything on to `inner` and writes the key events the machine receives, at
// the retrace where they take effect. The keys go on without the host's characters, and
// a release of all keys (lost focus) as one key-up per held key, so that what the
// machine sees is exactly what the file replays.
class RecordingHost : public ForwardingHost {
 public:
  // `menu_level` above 0 is written as the file's "level" line, a `speed` below 100 as
  // its "speed" line.
  RecordingHost(machine::Host& inner, std::ostream& out, std::uint32_t seed, int menu_level = 0,
                int speed = kFullSpeed);

  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;

 private:
  void Pass(std::uint64_t retrace, machine::HostEvent event, std::vector<machine::HostEvent>& out);

  std::ostream& out_;
  std::vector<machine::KeyId> held_;  // in the order they went down
  std::vector<machine::HostEvent> incoming_;
};

}  // namespace host

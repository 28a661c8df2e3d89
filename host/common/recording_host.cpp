// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/recording_host.hpp"

#include <algorithm>
#include <ostream>

#include "host/common/replay_file.hpp"

namespace host {

using machine::HostEvent;
using machine::KeyId;

// The header goes out at once, so the seed is in the file even if no key follows.
RecordingHost::RecordingHost(machine::Host& inner, std::ostream& out, std::uint32_t seed,
                             int menu_level, int speed)
    : ForwardingHost(inner), out_(out) {
  WriteReplayHeader(out_, seed, menu_level, speed);
  out_.flush();
}

void RecordingHost::TakeEvents(std::uint64_t retrace, std::vector<HostEvent>& out) {
  incoming_.clear();
  inner().TakeEvents(retrace, incoming_);
  if (incoming_.empty())
    return;
  for (const HostEvent& event : incoming_) {
    if (event.kind == HostEvent::Kind::ReleaseAllKeys) {
      // A copy, because Pass erases each key from held_ while the loop runs.
      const std::vector<KeyId> held = held_;
      for (const KeyId key : held) Pass(retrace, HostEvent{HostEvent::Kind::KeyUp, key, 0}, out);
    } else {
      Pass(retrace, event, out);
    }
  }
  // Flushed after each batch, so a run that ends abruptly keeps the keys handed on so far.
  out_.flush();
}

void RecordingHost::Pass(std::uint64_t retrace, HostEvent event, std::vector<HostEvent>& out) {
  const bool known = machine::IsKnownKey(event.key);
  switch (event.kind) {
    case HostEvent::Kind::KeyDown:
      // A second key-down for a held key is dropped from both the file and the machine. Keys that
      // are not known skip this test: they are passed on but neither tracked nor written.
      if (known && std::find(held_.begin(), held_.end(), event.key) != held_.end())
        return;
      if (known)
        held_.push_back(event.key);
      event.character = 0;  // the replay types US characters, so the recording does too
      break;
    case HostEvent::Kind::KeyUp:
      std::erase(held_, event.key);
      break;
    case HostEvent::Kind::Quit:
      // Written behind '#', so the replay parser skips it as a comment.
      out_ << "# " << retrace << " quit\n";
      out.push_back(event);
      return;
    case HostEvent::Kind::ReleaseAllKeys:
      // TakeEvents has already turned this kind into key-ups.
      return;
  }
  if (known)
    WriteReplayEvent(out_, {retrace, event.kind == HostEvent::Kind::KeyDown, event.key});
  out.push_back(event);
}

}  // namespace host

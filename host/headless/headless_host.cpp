// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/headless/headless_host.hpp"

#include <algorithm>

namespace host {

void HeadlessHost::FrameTaken(const machine::FrameView& frame) {
  last_retrace_ = frame.retrace;
  if (on_frame_)
    on_frame_(frame);
}

void HeadlessHost::TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) {
  // Events keep the order in which they were scheduled; late ones take effect now.
  auto due = [retrace](const auto& item) { return item.first <= retrace; };
  for (const auto& item : scheduled_) {
    if (due(item))
      out.push_back(item.second);
  }
  std::erase_if(scheduled_, due);
}

void HeadlessHost::SendMidi(const machine::MidiMessage& message) {
  if (on_midi_)
    on_midi_(message);
}

void HeadlessHost::Schedule(std::uint64_t retrace, machine::HostEvent event) {
  scheduled_.emplace_back(retrace, event);
}

}  // namespace host

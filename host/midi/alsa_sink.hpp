// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/midi/rtmidi_sink.hpp"

namespace host::midi {

// The game's MIDI on a port of the ALSA sequencer, through RtMidi (rtmidi_sink.hpp).
// Of the sequencer's output ports, by name, the one that `--midi alsa` takes: the first
// that is not a "Midi Through" port; none when there is no other.
std::optional<std::size_t> FirstUsefulPort(const std::vector<std::string>& names);

class AlsaSink final : public RtMidiSink {
 public:
  // `port` empty: the first output port that is not ALSA's "Midi Through", or a virtual port
  // "Dravick 2" for other programs to connect to when there is none. Otherwise the first port whose
  // name contains `port`, without regard to case. Nothing, and exactly one line on `diagnostics`,
  // when no port can be opened; the caller then falls back to another sink and may say
  // which in `fallback`, which ends that line.
  static std::unique_ptr<AlsaSink> Open(std::string_view port,
                                        std::ostream& diagnostics = std::cerr,
                                        std::string_view fallback = {});
  // The sink on `wire` instead of a sequencer port.
  static std::unique_ptr<AlsaSink> OnWire(Wire wire, std::ostream& diagnostics = std::cerr);

 private:
  AlsaSink(std::unique_ptr<Port> port, std::ostream& diagnostics);
};

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/midi/midi_sink.hpp"

namespace host::midi {

// The game's MIDI on a port of the ALSA sequencer, through RtMidi. Messages go out as
// they come: the game's thread already runs in real time.
// Of the sequencer's output ports, by name, the one that `--midi alsa` takes: the first
// that is not a "Midi Through" port; none when there is no other.
std::optional<std::size_t> FirstUsefulPort(const std::vector<std::string>& names);

class AlsaSink : public MidiSink {
 public:
  // `port` empty: the first output port that is not ALSA's "Midi Through", or a virtual port
  // "Dravick 2" for other programs to connect to when there is none. Otherwise the first port whose
  // name contains `port`, without regard to case. Nothing, and exactly one line on `diagnostics`,
  // when no port can be opened; the caller then falls back to another sink and may say
  // which in `fallback`, which ends that line.
  static std::unique_ptr<AlsaSink> Open(std::string_view port,
                                        std::ostream& diagnostics = std::cerr,
                                        std::string_view fallback = {});
  // The sink on a wire of the caller's instead of a sequencer port: each message goes to
  // `wire` as it would go to the port. What the tests see the sink send.
  using Wire = std::function<void(std::span<const std::uint8_t> message)>;
  static std::unique_ptr<AlsaSink> OnWire(Wire wire, std::ostream& diagnostics = std::cerr);
  ~AlsaSink() override;
  AlsaSink(const AlsaSink&) = delete;
  AlsaSink& operator=(const AlsaSink&) = delete;

  void Send(const machine::MidiMessage& message) override;
  // Leaves the port silent (SilenceEveryChannel); the destructor does it too.
  bool Close() override;

 private:
  struct Port;
  AlsaSink(std::unique_ptr<Port> port, std::ostream& diagnostics);
  std::unique_ptr<Port> port_;
  std::ostream& diagnostics_;
};

}  // namespace host::midi

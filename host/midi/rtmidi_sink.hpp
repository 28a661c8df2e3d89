// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/midi/midi_sink.hpp"

namespace host::midi {

// What the MIDI outputs through RtMidi share (the ALSA sequencer's, alsa_sink.hpp, and
// Windows's, winmm_sink.hpp): messages go out as they come, since the game's thread
// already runs in real time; an output that fails (a synthesiser closed or unplugged) is
// given up with one line; closing leaves it silent (SilenceEveryChannel), and so does
// the destructor.
class RtMidiSink : public MidiSink {
 public:
  // Instead of an RtMidi output, a wire of the caller's: each message goes to it as it
  // would go out. What the tests see a sink send.
  using Wire = std::function<void(std::span<const std::uint8_t> message)>;

  ~RtMidiSink() override;
  RtMidiSink(const RtMidiSink&) = delete;
  RtMidiSink& operator=(const RtMidiSink&) = delete;

  void Send(const machine::MidiMessage& message) override;
  bool Close() override;

 protected:
  struct Port;  // rtmidi_port.hpp
  // `kind` names the output in the line said when it fails ("ALSA MIDI output").
  RtMidiSink(std::unique_ptr<Port> port, std::string_view kind, std::ostream& diagnostics);

 private:
  std::unique_ptr<Port> port_;
  std::string kind_;
  std::ostream& diagnostics_;
};

}  // namespace host::midi

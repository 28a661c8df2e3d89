// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/alsa_sink.hpp"

#include <alsa/asoundlib.h>

#include <vector>

#include "host/midi/quiet_alsa.hpp"
#include "host/midi/rtmidi_port.hpp"
#include "machine/ascii.hpp"
#include "machine/diagnostic.hpp"

namespace host::midi {
namespace {

// Opens an ALSA sequencer port through RtMidi and hands it to a sink, or explains in one line why
// it could not. Open first probes the sequencer, then picks a port by name, by order or as a
// virtual one, and gathers whatever goes wrong in a single string. OnWire skips all of that and
// builds the sink on a given wire.
bool SequencerOpens() {
  snd_seq_t* sequencer = nullptr;
  if (snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0)
    return false;
  snd_seq_close(sequencer);
  return true;
}

}  // namespace

std::optional<std::size_t> FirstUsefulPort(const std::vector<std::string>& names) {
  // ALSA's "Midi Through" port passes everything on to whoever listens, and on most
  // desktops nobody does: a song sent there plays into nothing.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the start of the name counts, in any case: "Midi Through Port-0" is passed over, "My
    // Midi Through" is not.
    if (!machine::LowerAscii(names[i]).starts_with("midi through"))
      return i;
  }
  return std::nullopt;
}

std::unique_ptr<AlsaSink> AlsaSink::Open(std::string_view port, std::ostream& diagnostics,
                                         std::string_view fallback) {
  auto opened = std::make_unique<Port>();
  std::string failure;
  {
    // Both guards end with this block, so their destructors have run before the diagnostic is
    // written.
    const QuietAlsa alsa;
    const QuietStderr quiet;
    if (!SequencerOpens()) {
      failure = "the ALSA sequencer cannot be opened";
    } else {
      try {
        opened->Start(RtMidi::LINUX_ALSA);
        if (port.empty()) {
          std::vector<std::string> names;
          const unsigned count = opened->out->getPortCount();
          // Names are added in port order, so an index into the list is also the port number that
          // openPort takes.
          for (unsigned i = 0; i < count; ++i) names.push_back(opened->out->getPortName(i));
          if (const auto first = FirstUsefulPort(names)) {
            opened->name = names[*first];
            opened->out->openPort(static_cast<unsigned>(*first), kMidiClientName);
          } else {
            opened->name = kMidiClientName;
            opened->out->openVirtualPort(kMidiClientName);
          }
        } else if (!opened->OpenNamed(port)) {
          failure = "no port's name contains \"" + std::string(port) + "\"";
        }
        // Errors can also be left in the port without an exception. A failure already found is
        // kept.
        if (failure.empty() && !opened->error.empty())
          failure = opened->error;
      } catch (const RtMidiError& error) {
        failure = error.getMessage();
      }
    }
  }
  if (!failure.empty()) {
    if (!fallback.empty())
      failure += "; " + std::string(fallback);
    machine::WriteDiagnostic(diagnostics, "cannot open the ALSA MIDI output: " + failure);
    return nullptr;
  }
  return std::unique_ptr<AlsaSink>(new AlsaSink(std::move(opened), diagnostics));
}

std::unique_ptr<AlsaSink> AlsaSink::OnWire(Wire wire, std::ostream& diagnostics) {
  auto port = std::make_unique<Port>();
  port->wire = std::move(wire);
  port->name = "(a wire)";
  return std::unique_ptr<AlsaSink>(new AlsaSink(std::move(port), diagnostics));
}

AlsaSink::AlsaSink(std::unique_ptr<Port> port, std::ostream& diagnostics)
    : RtMidiSink(std::move(port), "ALSA MIDI output", diagnostics) {}

}  // namespace host::midi

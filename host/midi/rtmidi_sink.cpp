// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/rtmidi_sink.hpp"

#include "host/midi/rtmidi_port.hpp"
#include "host/midi/silence.hpp"
#include "machine/ascii.hpp"
#include "machine/diagnostic.hpp"

namespace host::midi {

// Passes MIDI messages straight to an RtMidi output, or to a wire when one is set, until the first
// failure. RtMidi's errors arrive in OnError as text kept in the port, and Send looks at that text
// after each message to decide whether to give the output up.
void RtMidiSink::Port::Start(RtMidi::Api api) {
  out = std::make_unique<RtMidiOut>(api, kMidiClientName);
  out->setErrorCallback(&Port::OnError, this);
}

bool RtMidiSink::Port::OpenNamed(std::string_view wanted) {
  const std::string lower = machine::LowerAscii(wanted);
  const unsigned count = out->getPortCount();
  for (unsigned i = 0; i < count; ++i) {
    std::string port_name = out->getPortName(i);
    if (machine::LowerAscii(port_name).find(lower) == std::string::npos)
      continue;
    name = std::move(port_name);
    out->openPort(i, kMidiClientName);
    return true;
  }
  return false;
}

void RtMidiSink::Port::OnError(RtMidiError::Type, const std::string& text, void* self) {
  static_cast<Port*>(self)->error = text;
}

RtMidiSink::RtMidiSink(std::unique_ptr<Port> port, std::string_view kind, std::ostream& diagnostics)
    : port_(std::move(port)), kind_(kind), diagnostics_(diagnostics) {}

RtMidiSink::~RtMidiSink() {
  RtMidiSink::Close();
}

bool RtMidiSink::Close() {
  if (port_->closed)
    return true;
  // Has to run before closed is set, since Send drops everything on a closed port.
  for (const machine::MidiMessage& message : SilenceEveryChannel(0)) Send(message);
  port_->closed = true;
  return true;
}

void RtMidiSink::Send(const machine::MidiMessage& message) {
  if (port_->broken || port_->closed || message.bytes.empty())
    return;
  if (port_->wire)
    port_->wire(message.bytes);
  else
    port_->out->sendMessage(message.bytes.data(), message.bytes.size());
  // Text left over from opening the port would count here as a failure of the first message, so it
  // must be cleared before then.
  if (port_->error.empty())
    return;
  machine::WriteDiagnostic(diagnostics_,
                           "the " + kind_ + " " + port_->name + " failed: " + port_->error);
  port_->broken = true;
}

}  // namespace host::midi

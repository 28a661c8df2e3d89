// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/alsa_sink.hpp"

#include "host/midi/silence.hpp"
#include "machine/diagnostic.hpp"

#include <RtMidi.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "host/midi/quiet_alsa.hpp"
#include "machine/ascii.hpp"
#include "machine/diagnostic.hpp"

namespace host::midi {
namespace {

constexpr const char* kClientName = "Dravick 2";

// RtMidi prints its own complaints on stderr too; while a port is being opened both it
// and ALSA's library are hushed, so that a failure gives the player one line, ours.
class QuietOpening {
 public:
  QuietOpening() : saved_(std::cerr.rdbuf(&discard_)) {}
  ~QuietOpening() { std::cerr.rdbuf(saved_); }
  QuietOpening(const QuietOpening&) = delete;
  QuietOpening& operator=(const QuietOpening&) = delete;

 private:
  QuietAlsa alsa_;
  std::stringbuf discard_;
  std::streambuf* saved_;
};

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
    if (!machine::LowerAscii(names[i]).starts_with("midi through"))
      return i;
  }
  return std::nullopt;
}

struct AlsaSink::Port {
  std::unique_ptr<RtMidiOut> out;
  Wire wire;  // instead of `out`, when set
  std::string name;
  std::string error;  // the last error RtMidi reported, cleared when read
  bool broken = false;
  bool closed = false;

  static void OnError(RtMidiError::Type, const std::string& text, void* self) {
    static_cast<Port*>(self)->error = text;
  }
};

std::unique_ptr<AlsaSink> AlsaSink::Open(std::string_view port, std::ostream& diagnostics,
                                         std::string_view fallback) {
  auto opened = std::make_unique<Port>();
  std::string failure;
  {
    QuietOpening quiet;
    if (!SequencerOpens()) {
      failure = "the ALSA sequencer cannot be opened";
    } else {
      try {
        opened->out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kClientName);
        opened->out->setErrorCallback(&Port::OnError, opened.get());
        const unsigned count = opened->out->getPortCount();
        if (port.empty()) {
          std::vector<std::string> names;
          for (unsigned i = 0; i < count; ++i) names.push_back(opened->out->getPortName(i));
          if (const auto first = FirstUsefulPort(names)) {
            opened->name = names[*first];
            opened->out->openPort(static_cast<unsigned>(*first), kClientName);
          } else {
            opened->name = kClientName;
            opened->out->openVirtualPort(kClientName);
          }
        } else {
          const std::string wanted = machine::LowerAscii(port);
          for (unsigned i = 0; i < count && opened->name.empty(); ++i) {
            const std::string name = opened->out->getPortName(i);
            if (machine::LowerAscii(name).find(wanted) == std::string::npos)
              continue;
            opened->name = name;
            opened->out->openPort(i, kClientName);
          }
          if (opened->name.empty())
            failure = "no port's name contains \"" + std::string(port) + "\"";
        }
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
    : port_(std::move(port)), diagnostics_(diagnostics) {}

AlsaSink::~AlsaSink() {
  Close();
}

bool AlsaSink::Close() {
  if (port_->closed)
    return true;
  for (const machine::MidiMessage& message : SilenceEveryChannel(0)) Send(message);
  port_->closed = true;
  return true;
}

void AlsaSink::Send(const machine::MidiMessage& message) {
  if (port_->broken || port_->closed || message.bytes.empty())
    return;
  if (port_->wire)
    port_->wire(message.bytes);
  else
    port_->out->sendMessage(message.bytes.data(), message.bytes.size());
  if (port_->error.empty())
    return;
  // A port that went away (its synthesiser was closed, say) is given up with one line.
  machine::WriteDiagnostic(diagnostics_,
                           "the ALSA MIDI output " + port_->name + " failed: " + port_->error);
  port_->broken = true;
}

}  // namespace host::midi

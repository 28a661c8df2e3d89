// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/winmm_sink.hpp"

#include <RtMidi.h>

#include <sstream>
#include <string>

#include "host/midi/silence.hpp"
#include "machine/ascii.hpp"
#include "machine/diagnostic.hpp"

namespace host::midi {
namespace {

constexpr const char* kClientName = "Dravick 2";

// RtMidi prints its own complaints on stderr too; while an output is being opened it is
// hushed, so that a failure gives the player one line, ours.
class QuietOpening {
 public:
  QuietOpening() : saved_(std::cerr.rdbuf(&discard_)) {}
  ~QuietOpening() { std::cerr.rdbuf(saved_); }
  QuietOpening(const QuietOpening&) = delete;
  QuietOpening& operator=(const QuietOpening&) = delete;

 private:
  std::stringbuf discard_;
  std::streambuf* saved_;
};

}  // namespace

struct WinmmSink::Port {
  std::unique_ptr<RtMidiOut> out;
  std::string name;
  std::string error;  // the last error RtMidi reported, cleared when read
  bool broken = false;
  bool closed = false;

  static void OnError(RtMidiError::Type, const std::string& text, void* self) {
    static_cast<Port*>(self)->error = text;
  }
};

std::unique_ptr<WinmmSink> WinmmSink::Open(std::string_view port, std::ostream& diagnostics) {
  auto opened = std::make_unique<Port>();
  std::string failure;
  {
    QuietOpening quiet;
    try {
      opened->out = std::make_unique<RtMidiOut>(RtMidi::WINDOWS_MM, kClientName);
      opened->out->setErrorCallback(&Port::OnError, opened.get());
      const unsigned count = opened->out->getPortCount();
      const std::string wanted = machine::LowerAscii(port);
      for (unsigned i = 0; i < count && opened->name.empty(); ++i) {
        const std::string name = opened->out->getPortName(i);
        if (machine::LowerAscii(name).find(wanted) == std::string::npos)
          continue;
        opened->name = name;
        opened->out->openPort(i, kClientName);
      }
      if (opened->name.empty()) {
        failure = count == 0 ? "this system has no MIDI output"
                             : "no output's name contains \"" + std::string(port) + "\"";
      }
      if (failure.empty() && !opened->error.empty())
        failure = opened->error;
    } catch (const RtMidiError& error) {
      failure = error.getMessage();
    }
  }
  if (!failure.empty()) {
    machine::WriteDiagnostic(
        diagnostics, "cannot open the Windows MIDI output: " + failure + "; the game plays silent");
    return nullptr;
  }
  return std::unique_ptr<WinmmSink>(new WinmmSink(std::move(opened), diagnostics));
}

WinmmSink::WinmmSink(std::unique_ptr<Port> port, std::ostream& diagnostics)
    : port_(std::move(port)), diagnostics_(diagnostics) {}

WinmmSink::~WinmmSink() {
  Close();
}

bool WinmmSink::Close() {
  if (port_->closed)
    return true;
  for (const machine::MidiMessage& message : SilenceEveryChannel(0)) Send(message);
  port_->closed = true;
  return true;
}

void WinmmSink::Send(const machine::MidiMessage& message) {
  if (port_->broken || port_->closed || message.bytes.empty())
    return;
  port_->out->sendMessage(message.bytes.data(), message.bytes.size());
  if (port_->error.empty())
    return;
  // An output that went away (a USB synthesiser unplugged, say) is given up with one line.
  machine::WriteDiagnostic(diagnostics_,
                           "the Windows MIDI output " + port_->name + " failed: " + port_->error);
  port_->broken = true;
}

}  // namespace host::midi

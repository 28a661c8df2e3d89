// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/winmm_sink.hpp"

#include <string>

#include "host/midi/rtmidi_port.hpp"
#include "machine/diagnostic.hpp"

namespace host::midi {

// Starts RtMidi on its Windows backend, opens the port asked for, and gathers whatever goes wrong,
// returned or thrown, into one reason that decides between a diagnostic and a finished sink.
std::unique_ptr<WinmmSink> WinmmSink::Open(std::string_view port, std::ostream& diagnostics) {
  auto opened = std::make_unique<Port>();
  std::string failure;
  {
    // Scoped to end before the diagnostic below, which goes to std::cerr by default.
    const QuietStderr quiet;
    try {
      opened->Start(RtMidi::WINDOWS_MM);
      if (!opened->OpenNamed(port)) {
        failure = opened->out->getPortCount() == 0
                      ? "this system has no MIDI output"
                      : "no output's name contains \"" + std::string(port) + "\"";
      }
      // An error noted by the port counts only when no more specific reason was found.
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
    : RtMidiSink(std::move(port), "Windows MIDI output", diagnostics) {}

}  // namespace host::midi

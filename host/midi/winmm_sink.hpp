// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iostream>
#include <memory>
#include <string_view>

#include "host/midi/midi_sink.hpp"

namespace host::midi {

// Windows only: the game's MIDI on a Windows MIDI output (winmm), through RtMidi.
// Messages go out as they come: the game's thread already runs in real time.
class WinmmSink : public MidiSink {
 public:
  // `port` empty: the first output, on a stock Windows its own General MIDI synthesiser
  // ("Microsoft GS Wavetable Synth"). Otherwise the first whose name contains `port`,
  // without regard to case. Nothing, and exactly one line on `diagnostics`, when no
  // output can be opened.
  static std::unique_ptr<WinmmSink> Open(std::string_view port,
                                         std::ostream& diagnostics = std::cerr);
  ~WinmmSink() override;
  WinmmSink(const WinmmSink&) = delete;
  WinmmSink& operator=(const WinmmSink&) = delete;

  void Send(const machine::MidiMessage& message) override;
  // Leaves the output silent (SilenceEveryChannel); the destructor does it too.
  bool Close() override;

 private:
  struct Port;
  WinmmSink(std::unique_ptr<Port> port, std::ostream& diagnostics);
  std::unique_ptr<Port> port_;
  std::ostream& diagnostics_;
};

}  // namespace host::midi

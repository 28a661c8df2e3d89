// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iostream>
#include <memory>
#include <string_view>

#include "host/midi/rtmidi_sink.hpp"

namespace host::midi {

// Windows only: the game's MIDI on a Windows MIDI output (winmm), through RtMidi
// (rtmidi_sink.hpp).
class WinmmSink final : public RtMidiSink {
 public:
  // `port` empty: the first output, on a stock Windows its own General MIDI synthesiser
  // ("Microsoft GS Wavetable Synth"). Otherwise the first whose name contains `port`,
  // without regard to case. Nothing, and exactly one line on `diagnostics`, when no
  // output can be opened.
  static std::unique_ptr<WinmmSink> Open(std::string_view port,
                                         std::ostream& diagnostics = std::cerr);

 private:
  WinmmSink(std::unique_ptr<Port> port, std::ostream& diagnostics);
};

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <RtMidi.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "host/midi/rtmidi_sink.hpp"

namespace host::midi {

// The sinks' own name in the system's lists of MIDI clients and ports.
inline constexpr const char* kMidiClientName = "Dravick 2";

// An RtMidi output as the sinks open it (alsa_sink.cpp, windows/winmm_sink.cpp).
struct RtMidiSink::Port {
  std::unique_ptr<RtMidiOut> out;
  Wire wire;  // instead of `out`, when set
  std::string name;
  std::string error;  // the last error RtMidi reported, cleared when read
  bool broken = false;
  bool closed = false;

  // Makes `out` on RtMidi's `api`, its errors noted in `error` rather than thrown.
  void Start(RtMidi::Api api);
  // Opens the first output whose name holds `wanted`, without regard to case; false when
  // none does.
  bool OpenNamed(std::string_view wanted);

  static void OnError(RtMidiError::Type, const std::string& text, void* self);
};

// RtMidi prints its own complaints on stderr too; while an output is being opened it is
// hushed, so that a failure gives the player one line, ours.
class QuietStderr {
 public:
  QuietStderr() : saved_(std::cerr.rdbuf(&discard_)) {}
  ~QuietStderr() { std::cerr.rdbuf(saved_); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  std::stringbuf discard_;
  std::streambuf* saved_;
};

}  // namespace host::midi

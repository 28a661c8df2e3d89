// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "machine/host.hpp"

namespace host::midi {

// Somewhere the MIDI messages that leave the MPU-401 go: a synthesiser, a port of the
// real machine, a file.
class MidiSink {
 public:
  virtual ~MidiSink() = default;
  // Called on the game's thread, in the order the messages left the MPU-401.
  virtual void Send(const machine::MidiMessage& message) = 0;
};

// Something that makes sound on demand, for an audio callback.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Fills `frames` stereo frames, left and right interleaved, every sample in [-1, 1].
  // Called on the audio thread.
  virtual void Render(float* interleaved, int frames) = 0;
};

// Sends every message to each of several sinks, in the order they were added. The
// sinks are not owned and must outlive the fan-out.
class MidiFanOut : public MidiSink {
 public:
  void Add(MidiSink& sink) { sinks_.push_back(&sink); }
  bool empty() const { return sinks_.empty(); }
  void Send(const machine::MidiMessage& message) override {
    for (MidiSink* sink : sinks_) sink->Send(message);
  }

 private:
  std::vector<MidiSink*> sinks_;
};

}  // namespace host::midi

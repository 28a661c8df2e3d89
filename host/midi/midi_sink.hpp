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
  // The run is over: a synthesiser or a port is left silent (every note off, every
  // controller reset), a file is completed. Later messages go nowhere. False when
  // something the sink was to write was lost. Game thread, after the last Send.
  virtual bool Close() { return true; }
};

// Something that makes sound on demand, for an audio callback.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Fills `frames` stereo frames, left and right interleaved, every sample in [-1, 1].
  // Called on the audio thread.
  virtual void Render(float* interleaved, int frames) = 0;
  // An audio device has opened to play the source: what it needs to make sound may be
  // loaded now. Called once, before the first Render, on the thread that opened it.
  virtual void DeviceOpened() {}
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
  bool Close() override {
    bool all = true;
    for (MidiSink* sink : sinks_) all = sink->Close() && all;
    return all;
  }

 private:
  std::vector<MidiSink*> sinks_;
};

}  // namespace host::midi

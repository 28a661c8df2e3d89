// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_audio.h>

#include <iosfwd>
#include <memory>

#include "host/midi/midi_sink.hpp"

namespace host {

// The sound card through SDL: 32-bit float stereo at the source's rate, SDL converting
// to whatever the device takes. The device's own thread calls the source for every
// block. Closing (the destructor) stops the callback before it returns, so the source
// need only outlive this.
class AudioOutput {
 public:
  static constexpr int kBlockFrames = 1024;  // 21 ms at 48 kHz

  // Nothing, and one line on `diagnostics`, when no audio device opens.
  static std::unique_ptr<AudioOutput> Open(midi::AudioSource& source, int sample_rate,
                                           std::ostream& diagnostics);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  explicit AudioOutput(SDL_AudioDeviceID device) : device_(device) {}
  SDL_AudioDeviceID device_;
};

}  // namespace host

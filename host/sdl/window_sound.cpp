// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/window_sound.hpp"

#include "host/sdl/audio_output.hpp"

namespace host {

// Keeps the mixer and the audio device that plays from it, and passes volume steps on to the mixer
// and to the callback. The device renders from mix_, so Close() drops it while mix_ still exists.
WindowSound::WindowSound(midi::AudioSource* music, int sample_rate, int volume,
                         std::function<void(int volume)> volume_changed)
    : mix_(music, music ? sample_rate : 48000), volume_changed_(std::move(volume_changed)) {
  mix_.SetVolume(volume);
}

WindowSound::~WindowSound() {
  Close();
}

void WindowSound::OpenOnce(std::ostream& diagnostics) {
  if (tried_)
    return;
  // Set before the attempt, so a failed open is not tried again, nor is the device reopened after
  // Close().
  tried_ = true;
  audio_ = AudioOutput::Open(mix_, mix_.SampleRate(), diagnostics);
}

void WindowSound::Close() {
  audio_.reset();
}

void WindowSound::StepVolume(int step) {
  mix_.SetMuted(false);
  mix_.SetVolume(mix_.Volume() + step);
  if (volume_changed_)
    volume_changed_(mix_.Volume());
}

}  // namespace host

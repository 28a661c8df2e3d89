// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "host/midi/output_mix.hpp"

namespace host {

class AudioOutput;

// The window's sound: the game's music and the PC speaker's beep mixed at the player's
// volume (midi::OutputMix) and played by SDL's audio device, opened once the window is
// up. The volume keys end a mute; each change of the volume is told to `volume_changed`
// (on the window's thread), to be kept.
class WindowSound {
 public:
  // `music` (may be null: the beep alone) renders at `sample_rate`; `volume` in percent.
  WindowSound(midi::AudioSource* music, int sample_rate, int volume,
              std::function<void(int volume)> volume_changed);
  ~WindowSound();
  WindowSound(const WindowSound&) = delete;
  WindowSound& operator=(const WindowSound&) = delete;

  // Window thread: the audio device, the first time only; without one the game plays
  // silent, with one line on `diagnostics`.
  void OpenOnce(std::ostream& diagnostics);
  // The device's callback stops: before what it renders goes.
  void Close();

  void Beep() { mix_.Beep(); }                  // any thread
  void Hold(bool held) { mix_.SetHeld(held); }  // the pause: the sound holds at once
  void ToggleMute() { mix_.SetMuted(!mix_.Muted()); }
  void StepVolume(int step);  // in percent, -kVolumeStep or +kVolumeStep

 private:
  midi::OutputMix mix_;  // the device's callback renders this
  std::function<void(int volume)> volume_changed_;
  std::unique_ptr<AudioOutput> audio_;
  bool tried_ = false;
};

}  // namespace host

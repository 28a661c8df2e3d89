// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>

#include "host/midi/midi_sink.hpp"

namespace host::midi {

// What the window's audio device plays: the music (when the synthesiser plays it) and
// the PC speaker's beep, at the player's volume. Every setter may be called from any
// thread; Render runs on the audio thread.
class OutputMix : public AudioSource {
 public:
  static constexpr int kVolumeStep = 10;  // percent
  static constexpr double kBeepHz = 896.0;
  static constexpr double kBeepSeconds = 0.12;
  static constexpr float kBeepLevel = 0.15f;

  // `music` may be null (no synthesiser: silence and beeps); not owned.
  OutputMix(AudioSource* music, int sample_rate);

  void Render(float* interleaved, int frames) override;
  // The music may load what it plays with now.
  void DeviceOpened() override {
    if (music_)
      music_->DeviceOpened();
  }

  // A short square-wave tone from the next block on; a beep while one sounds starts it
  // again.
  void Beep() { beeps_.fetch_add(1, std::memory_order_relaxed); }
  // While held the output is silent and the music is not rendered, so it goes on where
  // it stopped: its notes neither end nor are lost.
  void SetHeld(bool held) { held_.store(held, std::memory_order_relaxed); }
  // 0 to 100; the loudness follows its square, so that each step sounds alike.
  void SetVolume(int percent);
  int Volume() const { return volume_.load(std::memory_order_relaxed); }
  void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  bool Muted() const { return muted_.load(std::memory_order_relaxed); }

  int SampleRate() const { return sample_rate_; }

 private:
  AudioSource* music_;
  int sample_rate_;
  std::atomic<int> beeps_{0};
  std::atomic<bool> held_{false};
  std::atomic<int> volume_{100};
  std::atomic<bool> muted_{false};
  // The audio thread's own.
  int beeps_heard_ = 0;
  std::uint64_t beep_left_ = 0;   // frames of the beep still to sound
  std::uint64_t beep_phase_ = 0;  // frames since the beep began
};

}  // namespace host::midi

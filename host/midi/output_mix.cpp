// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/output_mix.hpp"

#include <algorithm>
#include <cmath>

namespace host::midi {

// Fills each audio block with music or silence, adds the speaker's beep, then applies the volume.
// Settings arrive through atomics, while the beep's progress carries over from block to block.
OutputMix::OutputMix(AudioSource* music, int sample_rate)
    : music_(music), sample_rate_(std::max(1, sample_rate)) {}

void OutputMix::SetVolume(int percent) {
  volume_.store(std::clamp(percent, 0, 100), std::memory_order_relaxed);
}

void OutputMix::Render(float* interleaved, int frames) {
  if (interleaved == nullptr || frames <= 0)
    return;
  const auto samples = static_cast<std::size_t>(frames) * 2;
  // Returning here leaves the music unrendered, so it resumes where it stopped, and a beep waits
  // as well.
  if (held_.load(std::memory_order_relaxed)) {
    std::fill_n(interleaved, samples, 0.0f);
    return;
  }
  if (music_ != nullptr)
    music_->Render(interleaved, frames);
  else
    std::fill_n(interleaved, samples, 0.0f);

  const int beeps = beeps_.load(std::memory_order_relaxed);
  // Only a change in the count matters: several beeps since the last block sound as one, and a new
  // beep restarts one still sounding.
  if (beeps != beeps_heard_) {
    beeps_heard_ = beeps;
    beep_left_ = static_cast<std::uint64_t>(std::llround(kBeepSeconds * sample_rate_));
    beep_phase_ = 0;
  }
  // A square wave as the speaker makes it: high for the first half of each period.
  const double period = sample_rate_ / kBeepHz;
  for (int i = 0; i < frames && beep_left_ > 0; ++i, --beep_left_, ++beep_phase_) {
    const double within = std::fmod(static_cast<double>(beep_phase_), period);
    const float level = within < period / 2 ? kBeepLevel : -kBeepLevel;
    interleaved[2 * i] += level;
    interleaved[2 * i + 1] += level;
  }

  // Squared, so 50 percent gives a factor of 0.25. Muted music is still rendered and moves on.
  const float loudness = muted_.load(std::memory_order_relaxed)
                             ? 0.0f
                             : static_cast<float>(std::pow(Volume() / 100.0, 2.0));
  // The clamp is needed because music and beep together can pass 1.
  for (std::size_t i = 0; i < samples; ++i)
    interleaved[i] = std::clamp(interleaved[i] * loudness, -1.0f, 1.0f);
}

}  // namespace host::midi

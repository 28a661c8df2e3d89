// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "host/midi/synth_settings.hpp"

namespace host::midi {

// One FluidSynth synthesiser with its soundfont loaded. Not thread-safe: one thread at a
// time uses it.
class SynthEngine {
 public:
  // Chooses and loads the soundfont. On failure writes exactly one line to
  // `diagnostics` and gives nothing; the caller then stays silent.
  static std::unique_ptr<SynthEngine> Load(const SynthSettings& settings,
                                           std::ostream& diagnostics);
  ~SynthEngine();
  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  int SampleRate() const { return sample_rate_; }

  // Plays one whole MIDI message at once, as ReadSynthCall reads it: malformed ones are
  // ignored.
  void Apply(std::span<const std::uint8_t> message);
  // Renders stereo frames, interleaved, clamped to [-1, 1]. Once no voice has sounded
  // and no message come for kQuietSecondsBeforeRest, the frames are silence without the
  // synthesiser's work (its reverb has died away long before).
  void Render(float* interleaved, int frames);
  static constexpr int kQuietSecondsBeforeRest = 3;

 private:
  struct Fluid;
  SynthEngine(std::unique_ptr<Fluid> fluid, int sample_rate);
  std::uint64_t QuietFramesBeforeRest() const;

  std::unique_ptr<Fluid> fluid_;
  int sample_rate_;
  std::uint64_t quiet_frames_ = 0;  // rendered since the last message with no voice on
};

// A message placed on the synthesiser's sample clock.
struct ScheduledMessage {
  std::uint64_t sample = 0;
  std::vector<std::uint8_t> bytes;
};

// Renders the frames from sample `first` on, applying each queued message (queued in
// the order of their samples) when the output reaches its sample; messages due before
// `first` are applied at once. Applied messages leave the queue.
void RenderScheduled(SynthEngine& engine, std::deque<ScheduledMessage>& queue, std::uint64_t first,
                     float* interleaved, int frames);

}  // namespace host::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/midi/midi_sink.hpp"
#include "host/midi/sample_clock.hpp"
#include "host/midi/synth_call.hpp"
#include "host/midi/synth_engine.hpp"
#include "host/midi/synth_settings.hpp"

namespace host::midi {

// FluidSynth as the game's instrument, played from an audio callback.
//
// The game's thread hands messages over through a short-locked queue; the audio thread
// takes them in at the start of each block, places them on the sample clock (see
// SampleClock; the latency is one block plus `latency_ms`) and applies each at its
// sample. The soundfont loads on a thread of its own once an audio device has opened
// for the sink (DeviceOpened; without one nothing could be heard, and a soundfont can
// take a hundred megabytes), so start-up never waits; until it
// has loaded, the sink renders silence, drops notes (they would sound late) and keeps
// controller, program, pitch-bend and system exclusive messages, which it applies as
// soon as the synthesiser is ready. A note on that reaches the audio thread more than
// 100 ms after its own time (a stalled audio device) is dropped for the same reason.
// Without a soundfont the sink stays silent; exactly one line goes to `diagnostics`.
class FluidSynthSink : public MidiSink, public AudioSource {
 public:
  explicit FluidSynthSink(SynthSettings settings, std::ostream& diagnostics = std::cerr);
  ~FluidSynthSink() override;  // waits for the loading thread, when it runs
  FluidSynthSink(const FluidSynthSink&) = delete;
  FluidSynthSink& operator=(const FluidSynthSink&) = delete;

  void Send(const machine::MidiMessage& message) override;  // game thread
  void Render(float* interleaved, int frames) override;     // audio thread
  // Starts loading the soundfont; later calls do nothing.
  void DeviceOpened() override;
  // Every channel's notes off and controllers reset, as the next block's first messages.
  bool Close() override;

  // The rate `Render` produces, which the audio device must be opened with.
  int SampleRate() const { return sample_rate_; }
  // Starts loading when it has not begun, then blocks until it has ended; true when a
  // soundfont is loaded.
  bool WaitUntilLoaded();

  // Messages kept while the soundfont loads, and messages waiting for the audio thread.
  static constexpr std::size_t kMaxKept = kMaxKeptUntilReady;
  static constexpr std::size_t kMaxWaiting = 16384;

 private:
  enum class Loading : std::uint8_t { Running, Ready, Failed };
  void TakeIn(std::uint64_t latency);

  SynthSettings settings_;
  std::ostream& diagnostics_;
  int sample_rate_;

  // Shared between the game's thread and the audio thread.
  std::mutex incoming_mutex_;
  std::vector<machine::MidiMessage> incoming_;
  machine::MachineTime last_time_ = 0;  // of the newest message
  bool closed_ = false;

  // Written by the loading thread before `loading_` says Ready.
  std::unique_ptr<SynthEngine> engine_;
  std::atomic<Loading> loading_{Loading::Running};
  std::mutex loaded_mutex_;  // with the signal, lets WaitUntilLoaded sleep
  std::condition_variable loaded_signal_;
  std::thread loader_;  // started once; only ever by the thread that owns the sink

  // The audio thread's own.
  std::vector<machine::MidiMessage> taken_;
  std::vector<machine::MidiMessage> kept_;
  std::deque<ScheduledMessage> scheduled_;
  SampleClock clock_;
  std::uint64_t next_sample_ = 0;
  std::uint64_t largest_block_ = 0;
  bool kept_applied_ = false;
};

// Renders `seconds` of stereo audio (interleaved) for `messages`, each applied at the
// sample its machine time gives counted from time 0, with the soundfont loaded first.
// No threads, no latency: the same input always gives the same samples. Without a
// soundfont the result is silence and one line goes to `diagnostics`.
std::vector<float> RenderOffline(const std::vector<machine::MidiMessage>& messages, double seconds,
                                 const SynthSettings& settings,
                                 std::ostream& diagnostics = std::cerr);

}  // namespace host::midi

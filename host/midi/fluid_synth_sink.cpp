// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/fluid_synth_sink.hpp"

#include "host/midi/silence.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host::midi {
namespace {

// Carries MIDI from the game's thread to a synthesiser that runs in the audio callback. Send
// queues messages under a lock; Render calls TakeIn to move them onto the sample clock, then
// renders the block, or silence while there is no engine. A loader thread supplies the engine and
// announces it through loading_, which has to read Ready before engine_ is used. RenderOffline
// does the same work in one call, without queue or threads.
int ClampedRate(int rate) {
  return std::clamp(rate, SynthSettings::kMinSampleRate, SynthSettings::kMaxSampleRate);
}

std::uint64_t FramesInSeconds(double seconds, int rate) {
  // Written as a negation so that NaN gives 0 as well.
  if (!(seconds > 0))
    return 0;
  return static_cast<std::uint64_t>(std::llround(seconds * rate));
}

// A note on with velocity 0 is a note off in MIDI, so 90 3C 00 does not count here and is not
// dropped for being late.
bool IsNoteOn(const machine::MidiMessage& message) {
  return message.bytes.size() == 3 && (message.bytes[0] & 0xF0) == 0x90 && message.bytes[2] != 0;
}

// Timing clock, active sensing and the like mean nothing to the synthesiser.
bool IsIgnoredRealTime(const machine::MidiMessage& message) {
  return message.bytes.size() == 1 && message.bytes[0] >= 0xF8 && message.bytes[0] != 0xFF;
}

constexpr double kMaxNoteLateness = 0.1;  // seconds

}  // namespace

FluidSynthSink::FluidSynthSink(SynthSettings settings, std::ostream& diagnostics)
    : settings_(std::move(settings)),
      diagnostics_(diagnostics),
      sample_rate_(ClampedRate(settings_.sample_rate)),
      clock_(sample_rate_) {}

FluidSynthSink::~FluidSynthSink() {
  if (loader_.joinable())
    loader_.join();
}

void FluidSynthSink::DeviceOpened() {
  if (loader_.joinable())
    return;
  loader_ = std::thread([this] {
    auto engine = SynthEngine::Load(settings_, diagnostics_);
    {
      std::lock_guard lock(loaded_mutex_);
      // The engine is stored before the release store that publishes it. Holding the mutex keeps
      // WaitUntilLoaded from missing the signal between its test and its sleep.
      engine_ = std::move(engine);
      loading_.store(engine_ ? Loading::Ready : Loading::Failed, std::memory_order_release);
    }
    loaded_signal_.notify_all();
  });
}

bool FluidSynthSink::WaitUntilLoaded() {
  DeviceOpened();
  std::unique_lock lock(loaded_mutex_);
  loaded_signal_.wait(lock, [this] { return loading_.load() != Loading::Running; });
  return loading_.load() == Loading::Ready;
}

void FluidSynthSink::Send(const machine::MidiMessage& message) {
  if (IsIgnoredRealTime(message))
    return;
  std::lock_guard lock(incoming_mutex_);
  // Nobody renders (no audio device, say): let the messages go rather than pile up.
  if (closed_ || incoming_.size() >= kMaxWaiting)
    return;
  incoming_.push_back(message);
  last_time_ = message.time;
}

bool FluidSynthSink::Close() {
  std::lock_guard lock(incoming_mutex_);
  if (closed_)
    return true;
  closed_ = true;
  // Added without regard to kMaxWaiting, since losing these to a full queue would leave notes
  // sounding.
  for (machine::MidiMessage& message : SilenceEveryChannel(last_time_))
    incoming_.push_back(std::move(message));
  return true;
}

void FluidSynthSink::TakeIn(std::uint64_t latency) {
  taken_.clear();
  {
    std::lock_guard lock(incoming_mutex_);
    // Swapping keeps the lock short: the game's thread gets the emptied vector, and the messages
    // are worked through after the lock is released.
    std::swap(taken_, incoming_);
  }
  const Loading loading = loading_.load(std::memory_order_acquire);
  if (loading == Loading::Failed)
    return;
  if (loading == Loading::Running) {
    for (auto& message : taken_) {
      if (!KeptUntilSynthReady(message.bytes))
        continue;
      // When full, the oldest message makes way for the newest.
      if (kept_.size() >= kMaxKept)
        kept_.erase(kept_.begin());
      kept_.push_back(std::move(message));
    }
    return;
  }
  // Runs once, before any new message is scheduled, so that the kept programs and controllers are
  // in place for the first notes.
  if (!kept_applied_) {
    for (const auto& message : kept_) engine_->Apply(message.bytes);
    kept_.clear();
    kept_applied_ = true;
  }
  if (taken_.empty())
    return;
  clock_.Align(taken_.back().time, next_sample_, latency);
  const std::uint64_t max_lateness = FramesInSeconds(kMaxNoteLateness, sample_rate_);
  for (auto& message : taken_) {
    const auto placement = clock_.Place(message.time, next_sample_);
    // At 48000 Hz the limit is 4800 samples. Only note ons are dropped; a late note off must still
    // be applied or its note would hang.
    if (placement.late_by > max_lateness && IsNoteOn(message))
      continue;
    scheduled_.push_back(ScheduledMessage{placement.sample, std::move(message.bytes)});
  }
}

void FluidSynthSink::Render(float* interleaved, int frames) {
  if (!interleaved || frames <= 0)
    return;
  // Only ever grows, so the latency does not shift with the block size: after blocks of 512 and
  // 256 frames it still counts 512.
  largest_block_ = std::max(largest_block_, static_cast<std::uint64_t>(frames));
  TakeIn(largest_block_ + FramesInSeconds(settings_.latency_ms / 1000.0, sample_rate_));
  // Loading may end after TakeIn looked. Then scheduled_ is still empty, and the kept messages are
  // applied in the next block.
  if (loading_.load(std::memory_order_acquire) == Loading::Ready) {
    RenderScheduled(*engine_, scheduled_, next_sample_, interleaved, frames);
  } else {
    std::fill_n(interleaved, static_cast<std::size_t>(frames) * 2, 0.0f);
  }
  // Advances during silence too, so that the count follows what the device has played.
  next_sample_ += static_cast<std::uint64_t>(frames);
}

std::vector<float> RenderOffline(const std::vector<machine::MidiMessage>& messages, double seconds,
                                 const SynthSettings& settings, std::ostream& diagnostics) {
  const auto engine = SynthEngine::Load(settings, diagnostics);
  const int rate = engine ? engine->SampleRate() : ClampedRate(settings.sample_rate);
  const std::uint64_t total = FramesInSeconds(seconds, rate);
  std::vector<float> out(static_cast<std::size_t>(total) * 2, 0.0f);
  if (!engine)
    return out;

  std::vector<machine::MidiMessage> ordered = messages;
  // Stable, so that messages with equal times keep their order, such as a program change before
  // its note.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  std::deque<ScheduledMessage> queue;
  for (auto& message : ordered) {
    queue.push_back(ScheduledMessage{FramesIn(message.time, rate), std::move(message.bytes)});
  }
  // Keeps each frame count within an int: 100000 frames are rendered as 65536 and then 34464.
  constexpr std::uint64_t kChunk = 1 << 16;
  for (std::uint64_t done = 0; done < total; done += kChunk) {
    const auto frames = static_cast<int>(std::min(kChunk, total - done));
    RenderScheduled(*engine, queue, done, out.data() + done * 2, frames);
  }
  return out;
}

}  // namespace host::midi

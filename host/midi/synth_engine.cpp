// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/synth_engine.hpp"

#include <glib.h>
#include "host/common/input_file.hpp"
#include "host/midi/synth_call.hpp"
#include "machine/diagnostic.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <ostream>
#include <string>

#include "machine/diagnostic.hpp"

namespace host::midi {
namespace {

// FluidSynth reports its own troubles on stderr; the player gets our one line instead.
void QuietFluidSynthLog() {
  // These log settings hold for the whole process, so one pass serves however many engines are
  // loaded; a second thread arriving meanwhile waits until it is complete.
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    // So do the libraries it reads soundfonts with (GLib's "** CRITICAL **" lines, a
    // blank one before each); in this program only FluidSynth uses GLib.
    g_log_set_default_handler([](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  });
}

// The largest soundfont taken: a RIFF file's own size field is 32 bits.
constexpr std::uintmax_t kMaxSoundfontBytes = std::uintmax_t{4} << 30;

}  // namespace

// Owns both FluidSynth handles. The synthesiser goes first because it was built on the settings
// and must not outlive them. Either may still be null when Load gives up halfway, hence the two
// checks.
struct SynthEngine::Fluid {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  ~Fluid() {
    if (synth)
      delete_fluid_synth(synth);
    if (settings)
      delete_fluid_settings(settings);
  }
};

SynthEngine::SynthEngine(std::unique_ptr<Fluid> fluid, int sample_rate)
    : fluid_(std::move(fluid)), sample_rate_(sample_rate) {}

// Defaulted here rather than in the header, because deleting the unique_ptr's Fluid needs the
// complete type.
SynthEngine::~SynthEngine() = default;

std::unique_ptr<SynthEngine> SynthEngine::Load(const SynthSettings& settings,
                                               std::ostream& diagnostics) {
  QuietFluidSynthLog();
  // A soundfont the player gave comes back unchecked, so nothing here means that no fallback is a
  // regular file; the message therefore lists the fallbacks.
  const auto soundfont = ChooseSoundfont(settings);
  if (!soundfont) {
    std::string tried;
    for (const auto& candidate : settings.fallback_soundfonts) {
      tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    machine::WriteDiagnostic(diagnostics,
                             "no soundfont found (looked for " + tried + "); the music is silent");
    return nullptr;
  }

  // A FIFO or a device would hold the loading thread, and the program's end, for ever.
  const host::InputFile file = host::ReadInputFile(*soundfont, kMaxSoundfontBytes, false);
  // Only the outcome of this read is used. FluidSynth is given the path further down and opens the
  // file itself.
  if (file.status != host::InputFile::Status::kRead) {
    machine::WriteDiagnostic(
        diagnostics,
        "soundfont " + soundfont->string() +
            (file.status == host::InputFile::Status::kMissing ? " not found" : " " + file.reason) +
            "; the music is silent");
    return nullptr;
  }

  auto fluid = std::make_unique<Fluid>();
  fluid->settings = new_fluid_settings();
  // The clamped rate goes both to FluidSynth and to the engine, so SampleRate() tells the rate
  // really rendered: a request for 192000 gives 96000 in both places.
  const int rate = std::clamp(settings.sample_rate, SynthSettings::kMinSampleRate,
                              SynthSettings::kMaxSampleRate);
  if (fluid->settings) {
    // The settings have to be filled in before new_fluid_synth, which takes its sample rate from
    // them when it is created.
    fluid_settings_setnum(fluid->settings, "synth.sample-rate", rate);
    fluid_settings_setnum(fluid->settings, "synth.gain",
                          std::clamp(settings.gain, 0.0, SynthSettings::kMaxGain));
    const double reverb = std::clamp(settings.reverb, 0.0, 1.0);
    fluid_settings_setint(fluid->settings, "synth.reverb.active", reverb > 0 ? 1 : 0);
    fluid_settings_setnum(fluid->settings, "synth.reverb.level", reverb);
    // FluidSynth's chorus level runs from 0 to 10.
    const double chorus = std::clamp(settings.chorus, 0.0, 1.0);
    fluid_settings_setint(fluid->settings, "synth.chorus.active", chorus > 0 ? 1 : 0);
    // Scaled from our 0..1 to FluidSynth's range: the default 0.2 becomes 2.0.
    fluid_settings_setnum(fluid->settings, "synth.chorus.level", chorus * 10.0);
    fluid->synth = new_fluid_synth(fluid->settings);
  }
  // Catches both failures, since without settings the synthesiser was never created and is still
  // null.
  if (!fluid->synth) {
    machine::WriteDiagnostic(diagnostics,
                             "the software synthesiser could not start; the music is silent");
    return nullptr;
  }
  // The final 1 resets the channels' presets, so that they are picked from the soundfont just
  // loaded.
  if (fluid_synth_sfload(fluid->synth, soundfont->c_str(), 1) == FLUID_FAILED) {
    machine::WriteDiagnostic(diagnostics, "soundfont " + soundfont->string() +
                                              " could not be loaded; the music is silent");
    return nullptr;
  }
  // The constructor is private, out of make_unique's reach, hence the plain new.
  return std::unique_ptr<SynthEngine>(new SynthEngine(std::move(fluid), rate));
}

std::uint64_t SynthEngine::QuietFramesBeforeRest() const {
  // Widened before multiplying, so the product is formed in 64 bits: 48000 * 3 = 144000 frames.
  return static_cast<std::uint64_t>(sample_rate_) * kQuietSecondsBeforeRest;
}

void SynthEngine::Apply(std::span<const std::uint8_t> message) {
  quiet_frames_ = 0;  // a controller may start an effect, a reset may change anything
  fluid_synth_t* synth = fluid_->synth;
  const SynthCall call = ReadSynthCall(message);
  using Kind = SynthCall::Kind;
  switch (call.kind) {
    case Kind::kNone:
      break;
    case Kind::kNoteOff:
      // The release velocity is not passed on, as FluidSynth's note-off call takes none.
      fluid_synth_noteoff(synth, call.channel, call.a);
      break;
    case Kind::kNoteOn:
      fluid_synth_noteon(synth, call.channel, call.a, call.b);
      break;
    case Kind::kKeyPressure:
      fluid_synth_key_pressure(synth, call.channel, call.a, call.b);
      break;
    case Kind::kControl:
      fluid_synth_cc(synth, call.channel, call.a, call.b);
      break;
    case Kind::kProgram:
      fluid_synth_program_change(synth, call.channel, call.a);
      break;
    case Kind::kChannelPressure:
      fluid_synth_channel_pressure(synth, call.channel, call.a);
      break;
    case Kind::kPitchBend:
      fluid_synth_pitch_bend(synth, call.channel, call.a);
      break;
    case Kind::kSysEx:
      // Hands over only the part of the message that ReadSynthCall marked out. The null pointers
      // ask for no reply, and the last 0 makes FluidSynth act on the message instead of merely
      // testing it.
      fluid_synth_sysex(synth, reinterpret_cast<const char*>(message.data() + call.sysex_begin),
                        static_cast<int>(call.sysex_size), nullptr, nullptr, nullptr, 0);
      break;
    case Kind::kReset:
      fluid_synth_system_reset(synth);
      break;
  }
}

void SynthEngine::Render(float* interleaved, int frames) {
  if (!interleaved || frames <= 0)
    return;
  // With no voice sounding for longer than any reverb tail lasts, the synthesiser would
  // only work out silence: the menu and the screens without music cost nothing.
  if (fluid_synth_get_active_voice_count(fluid_->synth) > 0) {
    quiet_frames_ = 0;
  } else if (quiet_frames_ >= QuietFramesBeforeRest()) {
    std::fill_n(interleaved, static_cast<std::size_t>(frames) * 2, 0.0f);
    return;
  } else {
    quiet_frames_ += static_cast<std::uint64_t>(frames);
  }
  // Both channels go into the one buffer, left from index 0 and right from index 1, each in steps
  // of 2: frame 3 lands at indices 6 and 7.
  fluid_synth_write_float(fluid_->synth, frames, interleaved, 0, 2, interleaved, 1, 2);
  const auto count = static_cast<std::size_t>(frames) * 2;
  for (std::size_t i = 0; i < count; ++i) {
    float& x = interleaved[i];
    // NaN needs its own test because clamp would let it through: every comparison with it is
    // false.
    x = std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, 1.0f);
  }
}

// Cuts the block at each message's sample so that timing does not depend on block size. With
// `first` 1000, 1024 frames and a message at 1300, it renders 300 frames, applies the message,
// then renders the other 724.
void RenderScheduled(SynthEngine& engine, std::deque<ScheduledMessage>& queue, std::uint64_t first,
                     float* interleaved, int frames) {
  if (!interleaved || frames <= 0)
    return;
  int done = 0;
  while (done < frames) {
    // Apply everything due at the current sample, then render up to the next message.
    const std::uint64_t now = first + static_cast<std::uint64_t>(done);
    // Only the front is looked at, so the queue must be in sample order; a message behind a later
    // one would wait for it. Messages for the same sample are applied in queue order.
    while (!queue.empty() && queue.front().sample <= now) {
      engine.Apply(queue.front().bytes);
      queue.pop_front();
    }
    int run = frames - done;
    // The loop above has removed everything due, so the front lies after `now`: the unsigned
    // difference cannot wrap and is at least 1, which keeps `done` moving. Comparing in 64 bits
    // first also makes the cast to int fit.
    if (!queue.empty() && queue.front().sample - now < static_cast<std::uint64_t>(run)) {
      run = static_cast<int>(queue.front().sample - now);
    }
    engine.Render(interleaved + static_cast<std::ptrdiff_t>(done) * 2, run);
    done += run;
  }
}

}  // namespace host::midi

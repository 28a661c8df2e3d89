// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/midi/fluid_synth_sink.hpp"

namespace {

using host::midi::FluidSynthSink;
using host::midi::RenderOffline;
using host::midi::SynthSettings;
using machine::MidiMessage;

const std::filesystem::path kTimGM = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr machine::MachineTime kMs = machine::kDotClockHz / 1000;

SynthSettings TimGM(int rate = 48000) {
  SynthSettings settings;
  settings.soundfont = kTimGM;
  settings.sample_rate = rate;
  return settings;
}

#define REQUIRE_SOUNDFONT()             \
  if (!std::filesystem::exists(kTimGM)) \
  GTEST_SKIP() << kTimGM << " is not installed"

// Root mean square over the frames [from, to) of interleaved stereo.
double Rms(const std::vector<float>& audio, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from * 2; i < to * 2 && i < audio.size(); ++i) {
    const double x = audio[i];
    sum += x * x;
  }
  return std::sqrt(sum / static_cast<double>((to - from) * 2));
}

// The first frame with any sound, or the number of frames when there is none.
std::size_t FirstSound(const std::vector<float>& audio) {
  const auto it =
      std::find_if(audio.begin(), audio.end(), [](float x) { return std::abs(x) > 1e-6f; });
  return static_cast<std::size_t>(it - audio.begin()) / 2;
}

std::size_t Frame(double seconds, int rate = 48000) {
  return static_cast<std::size_t>(seconds * rate);
}

constexpr std::uint8_t kChordKeys[] = {60, 64, 67};

std::vector<MidiMessage> Chord(machine::MachineTime on, machine::MachineTime off,
                               bool all_notes_off) {
  std::vector<MidiMessage> song = {{0, {0xC0, 0x00}}};
  for (std::uint8_t key : kChordKeys) song.push_back({on, {0x90, key, 100}});
  if (all_notes_off) {
    song.push_back({off, {0xB0, 123, 0}});
  } else {
    for (std::uint8_t key : kChordKeys) song.push_back({off, {0x80, key, 0}});
  }
  return song;
}

TEST(FluidSynthOffline, NotesSoundAndFallSilentOnceReleased) {
  REQUIRE_SOUNDFONT();
  for (bool all_notes_off : {true, false}) {
    SCOPED_TRACE(all_notes_off ? "All Notes Off" : "note offs");
    const auto audio = RenderOffline(Chord(100 * kMs, 1000 * kMs, all_notes_off), 3.0, TimGM());
    ASSERT_EQ(audio.size(), Frame(3.0) * 2);
    EXPECT_LT(Rms(audio, 0, Frame(0.1)), 1e-6);  // the reverb's tiny offset at most
    EXPECT_GT(Rms(audio, Frame(0.2), Frame(0.9)), 0.01);
    EXPECT_LT(Rms(audio, Frame(2.5), Frame(3.0)), 1e-4);
  }
}

TEST(FluidSynthOffline, ANoteStartsAtTheSampleOfItsMachineTime) {
  REQUIRE_SOUNDFONT();
  struct Case {
    int rate;
    machine::MachineTime time;
  };
  // A square lead, whose samples start at once (the piano's begin with a few ms of
  // silence). The synthesiser starts notes on a 64-frame grid: 1.5 ms at 44.1 kHz.
  for (const Case c : {Case{48000, 750 * kMs}, Case{44100, 1234 * kMs + 5678}, Case{96000, 3}}) {
    SCOPED_TRACE(c.rate);
    const auto audio =
        RenderOffline({{0, {0xC0, 80}}, {c.time, {0x90, 69, 127}}}, 1.5, TimGM(c.rate));
    const double at = static_cast<double>(c.time) / machine::kDotClockHz;
    const double first = static_cast<double>(FirstSound(audio)) / c.rate;
    EXPECT_NEAR(first, at, 0.002);
  }
}

TEST(FluidSynthOffline, ALongSilenceRestsTheSynthesiserAndTheNextNoteStillSoundsOnTime) {
  REQUIRE_SOUNDFONT();
  std::vector<MidiMessage> song = Chord(100 * kMs, 1000 * kMs, false);
  song.push_back({0, {0xC1, 80}});
  song.push_back({9000 * kMs, {0x91, 69, 127}});
  const auto audio = RenderOffline(song, 10.0, TimGM());
  // Resting (from some block after the last voice has been silent for 3 s; offline the
  // blocks are long): nothing at all, not even the reverb's last traces.
  EXPECT_TRUE(std::all_of(audio.begin() + static_cast<std::ptrdiff_t>(Frame(8.5) * 2),
                          audio.begin() + static_cast<std::ptrdiff_t>(Frame(9.0) * 2),
                          [](float x) { return x == 0.0f; }));
  const std::vector<float> after(audio.begin() + static_cast<std::ptrdiff_t>(Frame(8.0) * 2),
                                 audio.end());
  EXPECT_NEAR(static_cast<double>(FirstSound(after)) / 48000, 1.0, 0.002);
  EXPECT_GT(Rms(audio, Frame(9.1), Frame(9.9)), 0.01);
}

TEST(FluidSynthOffline, LoudOutputIsClampedToOne) {
  REQUIRE_SOUNDFONT();
  SynthSettings settings = TimGM();
  settings.gain = 10;
  std::vector<MidiMessage> song;
  for (std::uint8_t channel = 0; channel < 8; ++channel) {
    song.push_back({0, {static_cast<std::uint8_t>(0xC0 | channel), 30}});  // distortion guitar
    for (std::uint8_t key :
         {std::uint8_t{40}, std::uint8_t{47}, std::uint8_t{52}, std::uint8_t{59}}) {
      song.push_back({0, {static_cast<std::uint8_t>(0x90 | channel), key, 127}});
    }
  }
  const auto audio = RenderOffline(song, 0.5, settings);
  const auto [low, high] = std::minmax_element(audio.begin(), audio.end());
  EXPECT_EQ(*low, -1.0f);
  EXPECT_EQ(*high, 1.0f);
}

TEST(FluidSynthOffline, AMissingSoundfontGivesSilenceAndOneLine) {
  SynthSettings settings;
  settings.soundfont = "/nonexistent/dravick2-test.sf2";
  testing::internal::CaptureStderr();
  const auto audio = RenderOffline(Chord(0, 500 * kMs, true), 1.0, settings, std::cerr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(audio, std::vector<float>(Frame(1.0) * 2, 0.0f));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("dravick2-test.sf2"), std::string::npos) << err;
}

TEST(FluidSynthSink, WithoutAnySoundfontRendersSilenceAfterOneLine) {
  SynthSettings settings;
  settings.fallback_soundfonts = {"/nonexistent/a.sf3", "/nonexistent/b.sf2"};
  testing::internal::CaptureStderr();
  {
    FluidSynthSink sink(settings, std::cerr);
    EXPECT_FALSE(sink.WaitUntilLoaded());
    sink.Send({0, {0x90, 60, 100}});
    std::vector<float> block(512 * 2, 0.5f);
    sink.Render(block.data(), 512);
    EXPECT_EQ(block, std::vector<float>(512 * 2, 0.0f));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The audio callback's view: blocks rendered one after another.
std::vector<float> RenderBlocks(FluidSynthSink& sink, int blocks, int frames) {
  std::vector<float> audio(static_cast<std::size_t>(blocks * frames) * 2);
  for (int b = 0; b < blocks; ++b) {
    sink.Render(audio.data() + static_cast<std::ptrdiff_t>(b * frames) * 2, frames);
  }
  return audio;
}

TEST(FluidSynthSink, PlaysAMessageOneBlockAndTheLatencyAfterItArrives) {
  REQUIRE_SOUNDFONT();
  constexpr int kBlock = 480;
  SynthSettings settings = TimGM();
  settings.latency_ms = 5;
  FluidSynthSink sink(settings);
  ASSERT_TRUE(sink.WaitUntilLoaded());
  EXPECT_EQ(sink.SampleRate(), 48000);
  EXPECT_EQ(FirstSound(RenderBlocks(sink, 1, kBlock)), std::size_t{kBlock});

  // A note from a second ago reaches the audio thread together with one sent just
  // now: the old one is dropped rather than played late, the new one sounds one block
  // and 5 ms after the block that takes it in.
  sink.Send({0, {0xC0, 80}});
  sink.Send({2000 * kMs, {0x90, 60, 100}});
  sink.Send({3000 * kMs, {0x90, 72, 100}});
  const auto audio = RenderBlocks(sink, 10, kBlock);
  const std::size_t expected = kBlock + 240;
  EXPECT_GE(FirstSound(audio), expected);
  EXPECT_LE(FirstSound(audio), expected + 64);  // the synthesiser's own 64-frame step
  EXPECT_GT(Rms(audio, expected + 480, audio.size() / 2), 0.001);
}

TEST(FluidSynthSink, LoadsNothingUntilAnAudioDeviceHasOpened) {
  SynthSettings settings;
  settings.soundfont = "/nonexistent/dravick2-test.sf2";
  std::ostringstream err;
  FluidSynthSink sink(settings, err);
  std::vector<float> block(512 * 2, 0.5f);
  sink.Render(block.data(), 512);
  EXPECT_EQ(block, std::vector<float>(512 * 2, 0.0f));
  EXPECT_EQ(err.str(), "");  // not even looked for
  sink.DeviceOpened();
  EXPECT_FALSE(sink.WaitUntilLoaded());
  EXPECT_NE(err.str().find("dravick2-test.sf2 not found"), std::string::npos) << err.str();
}

TEST(FluidSynthSink, ClosingLeavesEveryChannelSilent) {
  REQUIRE_SOUNDFONT();
  constexpr int kBlock = 480;
  FluidSynthSink sink(TimGM());
  ASSERT_TRUE(sink.WaitUntilLoaded());
  // An organ holds its notes for as long as they are on, a held pedal even past a note
  // off; on three channels, the first and the last among them.
  for (const std::uint8_t channel : {std::uint8_t{0}, std::uint8_t{5}, std::uint8_t{15}}) {
    sink.Send({0, {static_cast<std::uint8_t>(0xC0 | channel), 19}});
    sink.Send({0, {static_cast<std::uint8_t>(0xB0 | channel), 64, 127}});
    sink.Send({0, {static_cast<std::uint8_t>(0x90 | channel), 60, 100}});
  }
  EXPECT_GT(Rms(RenderBlocks(sink, 50, kBlock), 0, 50 * kBlock), 0.001);
  EXPECT_TRUE(sink.Close());
  sink.Send({0, {0x90, 64, 100}});                     // too late: nothing is taken after the close
  const auto after = RenderBlocks(sink, 300, kBlock);  // three seconds
  EXPECT_LT(Rms(after, 250 * kBlock, 300 * kBlock), 1e-4);
}

}  // namespace

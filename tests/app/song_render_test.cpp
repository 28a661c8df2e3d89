// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped song as the game sends it, rendered through FluidSynth: it sounds in play
// and falls silent once the player leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game_folder.hpp"
#include "game/run_program.hpp"
#include "host/midi/fluid_synth_sink.hpp"
#include "machine/keys.hpp"
#include "tests/support/test_machine.hpp"

namespace {

namespace keys = machine::keys;

constexpr const char* kSmallSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

double Seconds(machine::MachineTime time) {
  return static_cast<double>(time) / static_cast<double>(machine::kDotClockHz);
}

// Root mean square of both channels from `from` to `to` seconds.
double Rms(const std::vector<float>& stereo, int rate, double from, double to) {
  const auto first = static_cast<std::size_t>(from * rate) * 2;
  const auto last = std::min(static_cast<std::size_t>(to * rate) * 2, stereo.size());
  double sum = 0;
  for (std::size_t i = first; i < last; ++i) sum += double{stereo[i]} * double{stereo[i]};
  return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

bool IsAllNotesOff(const machine::MidiMessage& m) {
  return m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0 && m.bytes[1] == 123;
}

TEST(SongRender, TheShippedSongSoundsInPlayAndIsSilentAfterAllNotesOff) {
  const std::filesystem::path data = std::filesystem::path(D2_BINARY_DIR) / "data";
  if (!app::HoldsGame(data))
    GTEST_SKIP() << "the build made no game folder";
  if (!std::filesystem::is_regular_file(kSmallSoundfont))
    GTEST_SKIP() << kSmallSoundfont << " is not installed";

  // Menu "1" at 420; level 1 plays from about retrace 547; Escape about 6 s later
  // silences the song, and the menu plays nothing for the 5 s after that.
  constexpr std::uint64_t kEscape = 970, kEnd = kEscape + 350;
  machine::MachineConfig config;
  config.game_folder = data;
  config.working_directory = data;
  config.seed = 1;
  config.frame_limit = kEnd;
  testing_support::TestMachine t(config);
  std::vector<machine::MidiMessage> sent;
  t.host.OnMidi([&](const machine::MidiMessage& m) { sent.push_back(m); });
  t.host.Schedule(420, {machine::HostEvent::Kind::KeyDown, keys::k1, 0});
  t.host.Schedule(421, {machine::HostEvent::Kind::KeyUp, keys::k1, 0});
  t.host.Schedule(kEscape, {machine::HostEvent::Kind::KeyDown, keys::kEscape, 0});
  t.host.Schedule(kEscape + 2, {machine::HostEvent::Kind::KeyUp, keys::kEscape, 0});
  ASSERT_EQ(game::RunProgram(*t.m), 0) << t.diagnostics.str();

  // Nothing caught the hero: no game-over sound, and Escape's All Notes Off came last.
  ASSERT_TRUE(std::none_of(sent.begin(), sent.end(),
                           [](const auto& m) { return !m.bytes.empty() && m.bytes[0] == 0xCF; }));
  const auto first_note = std::find_if(sent.begin(), sent.end(), [](const auto& m) {
    return m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] != 0;
  });
  ASSERT_NE(first_note, sent.end());
  ASSERT_TRUE(IsAllNotesOff(sent.back()));
  const double play_from = Seconds(first_note->time);
  const double silenced = Seconds(sent.back().time);
  ASSERT_GT(silenced - play_from, 5.0);

  host::midi::SynthSettings settings;
  settings.soundfont = kSmallSoundfont;
  const double length = Seconds(kEnd * machine::kTiming70Hz.frame_period);
  const std::vector<float> audio = host::midi::RenderOffline(sent, length, settings);
  const int rate = settings.sample_rate;
  ASSERT_EQ(audio.size(), static_cast<std::size_t>(std::llround(length * rate)) * 2);

  // Each second of play is heard (a quiet song at the default gain is near -30 dB).
  for (double at = play_from; at + 1.0 <= silenced; at += 1.0) {
    EXPECT_GT(Rms(audio, rate, at, at + 1.0), 0.01) << "second " << at - play_from;
  }
  // Released voices and the reverb die away within three seconds; then nothing at all.
  const double quiet_from = silenced + 3.0;
  ASSERT_LT(quiet_from + 1.0, length);
  EXPECT_LT(Rms(audio, rate, quiet_from, length), 1e-4);
  const auto first_quiet = audio.begin() + static_cast<std::ptrdiff_t>(quiet_from * rate) * 2;
  const float peak = std::abs(*std::max_element(
      first_quiet, audio.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  EXPECT_LT(peak, 1e-3f);
}

}  // namespace

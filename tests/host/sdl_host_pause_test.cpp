// SPDX-License-Identifier: GPL-3.0-or-later
// The players' host in an offscreen window, its sound written to a file by SDL's disk
// audio driver: the pause stops the clock and holds the sound, and the beep is heard.
#ifdef D2_HAVE_SDL_HOST

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "host/sdl/sdl_host.hpp"
#include "machine/clock.hpp"
#include "rig/temp_folder.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Music that is one steady level, counting the frames it was asked for.
class SteadyMusic : public host::midi::AudioSource {
 public:
  void Render(float* interleaved, int frames) override {
    std::fill_n(interleaved, frames * 2, 0.25f);
    rendered += frames;
  }
  std::atomic<long> rendered{0};
};

void PushPauseKey() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_PAUSE;
    SDL_PushEvent(&event);
  }
}

std::vector<float> ReadSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

class OffscreenHost : public testing::Test {
 protected:
  void SetUp() override {
    audio_file_ = folder_.path() / "audio.raw";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio_file_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  rig::TempFolder folder_{"dravick2-audio"};
  std::filesystem::path audio_file_;
};

TEST_F(OffscreenHost, PauseStopsTheClockAndHoldsTheSound) {
  SteadyMusic music;
  host::Controls controls;
  controls.auto_pause = false;  // the offscreen window's focus is no player's
  std::ostringstream diagnostics;
  host::SdlHost sdl({}, diagnostics, {nullptr, &music, 48000, 100, {}, {}}, controls);
  // The pause comes once the device has played a fifth of a second of music (it opens
  // after the window, which may take a while on a busy machine), at the latest after
  // ten seconds; the game goes on for 40 retraces after it.
  constexpr std::uint64_t kLatestPause = 700, kAfterPause = 40;
  constexpr auto kPause = std::chrono::milliseconds(600);
  std::vector<Clock::time_point> reached(kLatestPause + kAfterPause + 1);
  std::uint64_t paused_at = 0;
  long rendered_at_pause = 0, rendered_before_resume = 0;
  Clock::time_point pressed, pressed_again;  // the player's pause, as long as it lasted
  std::thread player;
  const int status = sdl.Run([&](machine::Host& h) {
    std::vector<machine::HostEvent> events;
    for (std::uint64_t retrace = 1; paused_at == 0 || retrace <= paused_at + kAfterPause;
         ++retrace) {
      h.WaitUntil(retrace * machine::kTiming70Hz.frame_period);
      reached[retrace] = Clock::now();
      h.TakeEvents(retrace, events);
      if (paused_at == 0 && (music.rendered >= 48000 / 5 || retrace == kLatestPause)) {
        paused_at = retrace;
        player = std::thread([&] {
          pressed = Clock::now();
          PushPauseKey();
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          rendered_at_pause = music.rendered;
          std::this_thread::sleep_for(kPause - std::chrono::milliseconds(200));
          rendered_before_resume = music.rendered;
          pressed_again = Clock::now();
          PushPauseKey();
        });
      }
    }
    return 7;
  });
  player.join();
  EXPECT_EQ(status, 7);
  EXPECT_EQ(diagnostics.str(), "");
  ASSERT_GE(music.rendered, 48000 / 5) << "the audio device never played";
  const std::uint64_t last = paused_at + kAfterPause;

  // One long gap, and none but it: the clock stood still, then went on at its pace
  // without racing to catch up. The gap is the pause and a frame, with room for a busy
  // machine; the time paused taken out of the clock twice would make it twice as long.
  int long_gaps = 0;
  Clock::duration longest_gap{};
  for (std::uint64_t r = 2; r <= last; ++r) {
    const Clock::duration gap = reached[r] - reached[r - 1];
    longest_gap = std::max(longest_gap, gap);
    if (gap > kPause / 2)
      ++long_gaps;
  }
  EXPECT_EQ(long_gaps, 1);
  const Clock::duration paused_for = pressed_again - pressed;
  EXPECT_LT(longest_gap, paused_for + paused_for / 2)
      << "a pause of " << std::chrono::duration_cast<std::chrono::milliseconds>(paused_for).count()
      << " ms stood the clock for "
      << std::chrono::duration_cast<std::chrono::milliseconds>(longest_gap).count() << " ms";
  const auto after = reached[last] - reached[paused_at + 5];
  EXPECT_GT(after, (kAfterPause - 5) * std::chrono::milliseconds(13));
  // The music was not rendered while paused, and the device played silence meanwhile.
  EXPECT_EQ(rendered_before_resume, rendered_at_pause);
  const std::vector<float> samples = ReadSamples(audio_file_);
  std::size_t longest_silence = 0, silence = 0;
  bool music_after = false;
  for (const float s : samples) {
    if (s == 0.0f) {
      ++silence;
    } else {
      if (longest_silence > 0 && s == 0.25f)
        music_after = true;
      longest_silence = std::max(longest_silence, silence);
      silence = 0;
    }
  }
  EXPECT_GT(longest_silence, 2u * 48000 * 3 / 10) << "the sound did not hold";
  EXPECT_TRUE(music_after);
}

TEST_F(OffscreenHost, TheBeepIsHeardWithoutMusic) {
  std::ostringstream diagnostics;
  host::SdlHost sdl({}, diagnostics, {}, {});
  // The beep once the audio device has begun to write (it opens after the window), at
  // the latest after ten seconds; a second of play after it.
  sdl.Run([&](machine::Host& h) {
    std::uint64_t beeped_at = 0;
    for (std::uint64_t retrace = 1; beeped_at == 0 || retrace <= beeped_at + 70; ++retrace) {
      h.WaitUntil(retrace * machine::kTiming70Hz.frame_period);
      std::error_code error;
      if (beeped_at == 0 &&
          (std::filesystem::file_size(audio_file_, error) > 0 || retrace == 700)) {
        h.Beep();
        beeped_at = retrace;
      }
    }
    return 0;
  });
  const std::vector<float> samples = ReadSamples(audio_file_);
  std::size_t loud = 0;
  for (const float s : samples) {
    if (std::abs(s) == host::midi::OutputMix::kBeepLevel)
      ++loud;
  }
  // Both channels of the whole tone.
  EXPECT_EQ(loud,
            2 * static_cast<std::size_t>(std::lround(host::midi::OutputMix::kBeepSeconds * 48000)));
}

}  // namespace

#endif

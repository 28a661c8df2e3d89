// SPDX-License-Identifier: GPL-3.0-or-later
// The players' host in an offscreen window, its sound written to a file by SDL's disk
// audio driver: the volume the player left is the one played, and a volume key ends a
// mute.
#ifdef D2_HAVE_SDL_HOST

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "host/sdl/sdl_host.hpp"
#include "machine/clock.hpp"
#include "rig/temp_folder.hpp"

namespace {

// Music that is one steady level, counting the frames it was asked for.
class SteadyMusic : public host::midi::AudioSource {
 public:
  static constexpr float kLevel = 0.25f;
  void Render(float* interleaved, int frames) override {
    std::fill_n(interleaved, frames * 2, kLevel);
    rendered += frames;
  }
  std::atomic<long> rendered{0};
};

void PushCtrlKey(SDL_Scancode scancode, SDL_Keycode sym) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&event);
  }
}

TEST(SdlHostVolume, TheKeptVolumeIsPlayedAndAVolumeKeyEndsAMute) {
  const rig::TempFolder folder("dravick2-audio");
  const std::filesystem::path audio_file = folder.path() / "audio.raw";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", audio_file.c_str(), 1);
  SteadyMusic music;
  host::Controls controls;
  controls.auto_pause = false;  // the offscreen window's focus is no player's
  std::ostringstream diagnostics;
  std::vector<int> kept;  // what the host asked to keep, on the window's thread
  host::SdlHost sdl({}, diagnostics,
                    {nullptr, &music, 48000, 30, [&](int volume) { kept.push_back(volume); }, {}},
                    controls);
  // A fifth of a second at the kept volume (once the device plays, ten seconds at the
  // most), then Ctrl+M, a fifth of a second muted, Ctrl+minus, and a fifth of a second.
  std::thread player;
  sdl.Run([&](machine::Host& h) {
    std::uint64_t started_at = 0;
    for (std::uint64_t retrace = 1; started_at == 0 || retrace <= started_at + 50; ++retrace) {
      h.WaitUntil(retrace * machine::kTiming70Hz.frame_period);
      if (started_at == 0 && (music.rendered >= 48000 / 5 || retrace == 700)) {
        started_at = retrace;
        player = std::thread([] {
          PushCtrlKey(SDL_SCANCODE_M, SDLK_m);
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          PushCtrlKey(SDL_SCANCODE_MINUS, SDLK_MINUS);
        });
      }
    }
    return 0;
  });
  player.join();
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_GE(music.rendered, 48000 / 5) << "the audio device never played";

  std::ifstream in(audio_file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  // The loudness follows the volume's square.
  const auto heard = [&](double volume) {
    const float level = SteadyMusic::kLevel * static_cast<float>(volume * volume);
    return std::count_if(samples.begin(), samples.end(),
                         [&](float s) { return std::abs(s - level) < 1e-6f; });
  };
  EXPECT_GT(heard(0.3), 48000 / 10) << "the kept 30% was not what played first";
  EXPECT_EQ(heard(1.0), 0) << "full volume played";
  EXPECT_GT(std::count(samples.begin(), samples.end(), 0.0f), 48000 / 10) << "never muted";
  ASSERT_FALSE(samples.empty());
  EXPECT_GT(heard(0.2), 48000 / 20) << "Ctrl+minus did not end the mute";
  EXPECT_NE(samples.back(), 0.0f);
  EXPECT_EQ(kept, std::vector<int>{20});
}

}  // namespace

#endif

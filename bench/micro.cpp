// SPDX-License-Identifier: GPL-3.0-or-later
// bench_micro: Google Benchmark measures of the parts that a frame costs, for finding
// where the time goes; the figures that the targets name come from the other programs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/bench_support.hpp"
#include "game/run_program.hpp"
#include "host/common/frame_mailbox.hpp"
#include "host/common/frame_rgb.hpp"
#include "host/common/png_file.hpp"
#include "host/common/replay_host.hpp"
#include "host/sdl/screenshot.hpp"
#include "host/sdl/software_scaler.hpp"
#include "machine/default_palette.hpp"
#include "rig/graphics_frame.hpp"
#include "rig/temp_folder.hpp"

namespace {

// No window, no sound, no keys.
class NullHost : public machine::Host {
 public:
  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView&) override {}
  void TakeEvents(std::uint64_t, std::vector<machine::HostEvent>&) override {}
  void SendMidi(const machine::MidiMessage&) override {}
};

// From start-up through the intro pictures to the menu, which then idles: the game's
// first 1,500 retraces.
void BM_StartUpToIdleMenu(benchmark::State& state) {
  constexpr std::uint64_t kFrames = 1500;
  for (auto _ : state) {
    NullHost host;
    machine::Machine m(host, bench::RunConfig(bench::DefaultData(), 1, kFrames));
    benchmark::DoNotOptimize(game::RunProgram(m));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrames));
}
BENCHMARK(BM_StartUpToIdleMenu)->Unit(benchmark::kMillisecond);

// The whole-game replay's first 5,000 retraces: the menu, level 1 played, level 2 begun.
void BM_ReplayLevel1(benchmark::State& state) {
  constexpr std::uint64_t kFrames = 5000;
  const host::Replay replay = bench::ReadReplay(bench::DefaultReplay());
  for (auto _ : state) {
    NullHost host;
    host::ReplayHost replayer(host, replay);
    machine::Machine m(replayer, bench::RunConfig(bench::DefaultData(), replay.seed, kFrames));
    benchmark::DoNotOptimize(game::RunProgram(m, bench::ReplayHooks(replay)));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrames));
}
BENCHMARK(BM_ReplayLevel1)->Unit(benchmark::kMillisecond);

machine::FrameView TestFrame(const std::vector<std::uint8_t>& pixels, std::uint64_t retrace) {
  return rig::GraphicsFrame(320, 200, pixels, machine::DefaultPalette(), retrace);
}

// What the window does with each new frame before it uploads it.
void BM_FrameToRgb(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(320 * 200);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  host::RgbImage rgb;
  for (auto _ : state) {
    host::FrameToRgb(TestFrame(pixels, 1), rgb);
    benchmark::DoNotOptimize(rgb.rgb.data());
  }
}
BENCHMARK(BM_FrameToRgb);

// What the game thread pays per frame on the players' host: a frame like the one before
// is compared and dropped; a new one is copied for the window.
void BM_MailboxPost(benchmark::State& state) {
  const bool changing = state.range(0) != 0;
  std::vector<std::uint8_t> a(320 * 200, 1), b(320 * 200, 1);
  b.back() = 2;
  host::FrameMailbox mailbox;
  host::FrameCopy taken;
  std::uint64_t retrace = 0;
  for (auto _ : state) {
    ++retrace;
    const bool odd = changing && retrace % 2 != 0;
    benchmark::DoNotOptimize(mailbox.Post(TestFrame(odd ? b : a, retrace)));
    mailbox.TakeNewest(taken);
  }
}
BENCHMARK(BM_MailboxPost)->Arg(0)->Arg(1)->ArgName("changing");

// The window without a GPU (bench/proposed/window-without-gpu.patch): a 320x200 frame
// scaled sharp into 1280x960, when one band of 8 rows changed (the hero's), and when the
// palette changed (a fade step: every row); sharp, and with the CRT look.
void BM_SoftwareScaler(benchmark::State& state) {
  const bool fade = state.range(0) != 0;
  const bool crt = state.range(1) != 0;
  machine::DacPalette dark = machine::DefaultPalette();
  for (machine::Rgb6& c : dark) c.r = static_cast<std::uint8_t>(c.r / 2);
  std::vector<std::uint8_t> a(320 * 200), b;
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint8_t>(i / 320);
  b = a;
  for (std::size_t i = 80 * 320; i < 88 * 320; ++i) b[i] = 255;
  host::SoftwareScaler scaler(crt ? host::Scaling::kCrt : host::Scaling::kSharp, false);
  std::vector<std::uint32_t> window(1280 * 960);
  auto* bytes = reinterpret_cast<std::uint8_t*>(window.data());
  std::uint64_t retrace = 0;
  for (auto _ : state) {
    ++retrace;
    machine::FrameView frame = TestFrame(fade || retrace % 2 == 0 ? a : b, retrace);
    if (fade && retrace % 2 != 0)
      frame.dac = &dark;
    scaler.SetFrame(frame);
    benchmark::DoNotOptimize(scaler.Draw(bytes, 1280 * 4, {1280, 960}, {}, false));
  }
}
BENCHMARK(BM_SoftwareScaler)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"fade", "crt"});

// F12: the frame scaled to 960x720 and written as a PNG file.
void BM_Screenshot(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(320 * 200);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i / 320);
  const host::RgbImage picture = host::FrameToRgb(TestFrame(pixels, 1));
  host::Presentation presentation;
  presentation.scaling = state.range(0) != 0 ? host::Scaling::kCrt : host::Scaling::kSharp;
  const rig::TempFolder folder("d2-bench-shot");
  const auto file = folder.path() / "shot.png";
  for (auto _ : state) {
    const host::RgbImage shot = host::ScreenshotOf(picture, presentation);
    benchmark::DoNotOptimize(host::WritePng(file, shot));
  }
}
BENCHMARK(BM_Screenshot)->Arg(0)->Arg(1)->ArgName("crt")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

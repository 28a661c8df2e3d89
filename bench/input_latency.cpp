// SPDX-License-Identifier: GPL-3.0-or-later
// bench_latency: shows when a key takes effect. The game runs twice on the headless
// machine with the same seed and the same keys, except that the second run gets one
// more key at the start of retrace N. Every frame up to N must agree between the two
// runs, and frame N + 1, the next one taken, must show the key's effect.
//
//   bench_latency [--data DIR]
//
// In the menu the key is "2" (the password prompt is drawn at once); in play it is an
// arrow key for a hero who stands at the start of level 1 (he turns and steps at once).
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "game/run_program.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/default_palette.hpp"

namespace {

struct Frame {
  std::string hash;
  bool default_colours = false;  // the DAC holds the default palette: a fade-in has ended
  bool blank = true;             // every pixel 0
};

struct Key {
  std::uint64_t retrace;
  machine::KeyId key;
};

// The frames of one run with the given keys, each pressed at its retrace and let go at
// the next, up to retrace `frames`.
std::vector<Frame> Play(const std::filesystem::path& data, const std::vector<Key>& keys,
                        std::uint64_t frames) {
  host::HeadlessHost headless;
  for (const Key& k : keys) {
    headless.Schedule(k.retrace, {machine::HostEvent::Kind::KeyDown, k.key, 0});
    headless.Schedule(k.retrace + 1, {machine::HostEvent::Kind::KeyUp, k.key, 0});
  }
  std::vector<Frame> seen(1);  // frame r at index r
  headless.OnFrame([&](const machine::FrameView& view) {
    // The picture only, without the retrace number, so that two frames alike compare equal.
    bench::Fingerprint print;
    print.Add(view.pixels);
    std::array<std::uint8_t, 3 * 256> dac{};
    for (std::size_t i = 0; view.dac && i < 256; ++i) {
      dac[3 * i] = (*view.dac)[i].r;
      dac[3 * i + 1] = (*view.dac)[i].g;
      dac[3 * i + 2] = (*view.dac)[i].b;
    }
    print.Add(dac);
    Frame f;
    f.hash = print.Hex();
    f.default_colours = view.graphics && view.dac && *view.dac == machine::DefaultPalette();
    for (const std::uint8_t p : view.pixels) f.blank = f.blank && p == 0;
    seen.push_back(f);
  });
  machine::Machine m(headless, bench::RunConfig(data, 7, frames));
  game::RunProgram(m);
  return seen;
}

// The first retrace after `after` whose frame is drawn, in the default colours, and the
// same as the frame before it: the menu or the level has faded in and stands.
std::optional<std::uint64_t> FirstSteady(const std::vector<Frame>& frames, std::uint64_t after) {
  for (std::uint64_t r = after + 1; r < frames.size(); ++r) {
    const Frame& f = frames[r];
    if (f.default_colours && !f.blank && frames[r - 1].hash == f.hash &&
        frames[r - 1].default_colours)
      return r;
  }
  return std::nullopt;
}

// The number of retraces from the key's retrace to the first frame that differs; 0 when
// a frame up to the key's own differs (the runs parted before the key), -1 when none.
long Latency(const std::vector<Frame>& without, const std::vector<Frame>& with,
             std::uint64_t key_retrace) {
  for (std::uint64_t r = 1; r < without.size() && r < with.size(); ++r) {
    if (without[r].hash != with[r].hash)
      return r <= key_retrace ? 0 : static_cast<long>(r - key_retrace);
  }
  return -1;
}

int Main(const bench::Arguments& args) {
  const std::filesystem::path data = args.Get("--data", bench::DefaultData().string());
  constexpr std::uint64_t kLength = 2000;
  bool ok = true;

  // The menu: "2" once the menu stands.
  const std::vector<Frame> idle = Play(data, {}, kLength);
  const std::optional<std::uint64_t> menu = FirstSteady(idle, 0);
  if (!menu) {
    std::cerr << "bench_latency: the menu never stood still\n";
    return 1;
  }
  const std::uint64_t menu_key = *menu + 10;
  const long menu_latency =
      Latency(idle, Play(data, {{menu_key, machine::keys::k2}}, kLength), menu_key);
  bench::PrintFigure("input_latency_menu", static_cast<double>(menu_latency), "retraces");
  ok = ok && menu_latency == 1;

  // Play: "1" in the menu, then Right for the standing hero once level 1 has faded in.
  const std::vector<Key> start = {{menu_key, machine::keys::k1}};
  const std::vector<Frame> standing = Play(data, start, kLength);
  const std::optional<std::uint64_t> level = FirstSteady(standing, menu_key + 64);
  if (!level) {
    std::cerr << "bench_latency: level 1 never faded in\n";
    return 1;
  }
  // The first frame of the level in its colours; monsters may step in any pass after it.
  const std::uint64_t play_key = *level + 2;
  std::vector<Key> with_arrow = start;
  with_arrow.push_back({play_key, machine::keys::kRight});
  const long play_latency = Latency(standing, Play(data, with_arrow, kLength), play_key);
  bench::PrintFigure("input_latency_play", static_cast<double>(play_latency), "retraces");
  ok = ok && play_latency == 1;

  const double frame_ms = 1000.0 * static_cast<double>(machine::kTiming70Hz.frame_period) /
                          static_cast<double>(machine::kDotClockHz);
  // A key that arrives just after a retrace start waits one frame for the next one, and
  // its effect is in the frame taken one frame later.
  bench::PrintFigure("input_latency_to_frame_taken_max", 2 * frame_ms, "ms");
  if (!ok)
    std::cerr << "bench_latency: a key should change the next frame taken, frame N + 1\n";
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::RunMain("bench_latency", argc, argv, Main);
}

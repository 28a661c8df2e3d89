// SPDX-License-Identifier: GPL-3.0-or-later
// The page's music worklet's own wasm module (music-core.wasm): the desktop's sample
// clock and its reading of MIDI messages, so that the page places and plays each message
// exactly as the window's synthesiser does. web/page/music-worklet.js instantiates it,
// one per worklet, and calls the functions below; times and samples pass as doubles
// (whole numbers far below 2^53).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <span>

#include "host/midi/sample_clock.hpp"
#include "host/midi/synth_call.hpp"

namespace {

// The module is the worklet's one clock and its message buffer: an instance of it per
// worklet, so these are that worklet's own.
struct MusicCore {
  explicit MusicCore(int sample_rate) : clock(sample_rate) {}
  host::midi::SampleClock clock;
  host::midi::SampleClock::Placement placed;
  std::int32_t call[6] = {};
};

std::optional<MusicCore> core;
// Room for the longest message the synthesiser takes: F0, kMaxSysex bytes, F7.
std::uint8_t message[host::midi::kMaxSysex + 2];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void d2_music_begin(int sample_rate) {
  core.emplace(sample_rate);
}

EMSCRIPTEN_KEEPALIVE void d2_music_align(double newest, double next, double latency) {
  core->clock.Align(static_cast<machine::MachineTime>(newest), static_cast<std::uint64_t>(next),
                    static_cast<std::uint64_t>(latency));
}

// The sample of a message of machine time `time`; d2_music_late_by says by how many
// frames it missed its own.
EMSCRIPTEN_KEEPALIVE double d2_music_place(double time, double next) {
  core->placed =
      core->clock.Place(static_cast<machine::MachineTime>(time), static_cast<std::uint64_t>(next));
  return static_cast<double>(core->placed.sample);
}

EMSCRIPTEN_KEEPALIVE double d2_music_late_by() {
  return static_cast<double>(core->placed.late_by);
}

EMSCRIPTEN_KEEPALIVE double d2_music_anchors() {
  return core->clock.Anchors();
}

// Where the worklet puts a message's bytes, and how many fit.
EMSCRIPTEN_KEEPALIVE std::uint8_t* d2_music_message() {
  return message;
}
EMSCRIPTEN_KEEPALIVE int d2_music_message_room() {
  return static_cast<int>(sizeof message);
}

// What the synthesiser is to do with the `length` bytes in the buffer: kind, channel,
// a, b, and the system exclusive bytes' offset and count (host::midi::SynthCall).
EMSCRIPTEN_KEEPALIVE const std::int32_t* d2_music_read(int length) {
  const host::midi::SynthCall read = host::midi::ReadSynthCall(
      std::span<const std::uint8_t>(message, static_cast<std::size_t>(length)));
  std::int32_t* call = core->call;
  call[0] = static_cast<std::int32_t>(read.kind);
  call[1] = read.channel;
  call[2] = read.a;
  call[3] = read.b;
  call[4] = static_cast<std::int32_t>(read.sysex_begin);
  call[5] = static_cast<std::int32_t>(read.sysex_size);
  return call;
}

// 1 when the `length` bytes in the buffer are kept while the synthesiser is not ready
// (host::midi::KeptUntilSynthReady): the page keeps them until its music can sound.
EMSCRIPTEN_KEEPALIVE int d2_music_kept_until_ready(int length) {
  return host::midi::KeptUntilSynthReady(
             std::span<const std::uint8_t>(message, static_cast<std::size_t>(length)))
             ? 1
             : 0;
}
EMSCRIPTEN_KEEPALIVE int d2_music_kept_limit() {
  return static_cast<int>(host::midi::kMaxKeptUntilReady);
}

}  // extern "C"

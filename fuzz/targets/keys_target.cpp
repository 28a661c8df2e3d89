// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/retrace.hpp"
#include "machine/keys.hpp"

namespace fuzz_targets {

namespace {

constexpr std::uint64_t kMaxRetraces = 4000;
constexpr std::uint64_t kFirstEvent = 2;

const std::vector<machine::KeyId>& KnownKeys() {
  static const std::vector<machine::KeyId> keys = [] {
    std::vector<machine::KeyId> known;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
      if (machine::IsKnownKey(static_cast<machine::KeyId>(id)))
        known.push_back(static_cast<machine::KeyId>(id));
    }
    return known;
  }();
  return keys;
}

// One event from three bytes:
//   op:    bits 0-2 what (0-2 down, 3-5 up, 6 down and up a retrace later, 7 all keys
//          released); op 0xFF: the window is closed.
//          bit 7: the key is the raw id key | (extra & 0xF0) << 8 (0xE0 in the high
//          nibble of extra for the extended keys), which may be no key at all.
//   key:   which known key, else the raw id's low byte.
//   extra: bits 0-2 retraces since the event before; bit 3: the host's layout gives the
//          character `key` (AltGr, a foreign layout).
using Events = std::vector<std::pair<std::uint64_t, machine::HostEvent>>;

void AddEvent(Events& events, std::uint64_t& at, std::uint8_t op, std::uint8_t key_byte,
              std::uint8_t extra) {
  using Kind = machine::HostEvent::Kind;
  at += extra & 7u;
  if (op == 0xFF) {
    events.push_back({at, {Kind::Quit, 0, 0}});
    return;
  }
  const std::vector<machine::KeyId>& known = KnownKeys();
  const machine::KeyId key = (op & 0x80u) != 0
                                 ? static_cast<machine::KeyId>(key_byte | (extra & 0xF0u) << 8)
                                 : known[key_byte % known.size()];
  const std::uint8_t character = (extra & 0x08u) != 0 ? key_byte : std::uint8_t{0};
  switch (op & 7u) {
    case 0:
    case 1:
    case 2:
      events.push_back({at, {Kind::KeyDown, key, character}});
      break;
    case 3:
    case 4:
    case 5:
      events.push_back({at, {Kind::KeyUp, key, 0}});
      break;
    case 6:
      events.push_back({at, {Kind::KeyDown, key, character}});
      events.push_back({at + 1, {Kind::KeyUp, key, 0}});
      break;
    default:
      events.push_back({at, {Kind::ReleaseAllKeys, 0, 0}});
      break;
  }
}

// Play's way: the buffer emptied unread, the port read for the arrows and Escape.
void PollLikePlay(machine::Machine& m, int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < 6; ++i) m.keyboard().PollKey();
    for (int i = 0; i < 5; ++i) m.In(0x60);
    gfx::WaitRetrace(m);
  }
}

// The menu's and the picture screens' way: PollKey without a wait until a key comes.
void WaitForAnyKey(machine::Machine& m) {
  while (m.keyboard().PollKey().empty()) {
  }
}

}  // namespace

Outcome RunKeysInput(const Workspace& workspace, Input input) {
  InputReader reader(input);
  const int mode = reader.Byte() % 3;
  const std::uint8_t row = reader.Byte();
  const std::uint8_t column = reader.Byte();

  Events events;
  std::uint64_t at = kFirstEvent;
  while (!reader.Empty() && at < kMaxRetraces) {
    const std::uint8_t op = reader.Byte(), key = reader.Byte(), extra = reader.Byte();
    AddEvent(events, at, op, key, extra);
  }
  InputMachine machine(workspace, std::min(at + 40, kMaxRetraces));
  for (const auto& [retrace, event] : events) machine.host().Schedule(retrace, event);

  return machine.Run([&](machine::Machine& m) {
    if (mode != 0) {
      m.display().SetMode(mode == 1 ? machine::VideoMode::k320x200x256
                                    : machine::VideoMode::k640x480x16);
      const machine::ModeGeometry& g = m.vga().Geometry();
      m.text().LocateText(1 + row % g.text_rows, 1 + column % g.text_columns);
    }
    // Until the frame limit ends the program.
    for (;;) {
      m.keyboard().InputLine("Password");
      PollLikePlay(m, 30);
      WaitForAnyKey(m);
    }
  });
}

}  // namespace fuzz_targets

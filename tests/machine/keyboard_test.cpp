// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/key_script.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using machine::HostEvent;
using machine::KeyId;
using testing_support::KeyScript;
using testing_support::TestMachine;
namespace keys = machine::keys;

// Drives the emulated keyboard with key events scheduled on a test host and checks its two
// outputs: the buffer that PollKey and Take empty, and the scan code byte on port 0x60. An event
// arrives at the start of the retrace it is scheduled for, so a test queues events, moves the
// clock with RunTo or RetracesWithKeys, then reads. RunTo leaves the buffer alone, while
// RetracesWithKeys empties it at each retrace it passes. The last test needs no machine and checks
// the key tables.
void RunTo(machine::Machine& m, std::uint64_t retrace) {
  while (m.clock().RetraceCount() < retrace) m.clock().AdvanceToNextRetraceStart();
}

TEST(Keyboard, PollKeyGivesNothingOneCharacterOrZeroAndTheScanCode) {
  TestMachine t;
  machine::Machine& m = *t.m;
  EXPECT_EQ(m.keyboard().PollKey(), "");
  EXPECT_EQ(m.clock().RetraceCount(), 0u) << "an empty poll must not wait";

  KeyScript(t.host).Tap(keys::kUp).Tap(keys::k1).Tap("F1").Tap(keys::kReturn).Tap("Escape");
  RunTo(m, 10);
  // A key without a character gives a zero and its scan code in a single poll. The initializer
  // list keeps that zero, where a plain string literal would end at it.
  EXPECT_EQ(m.keyboard().PollKey(), std::string({'\0', '\x48'}));
  EXPECT_EQ(m.keyboard().PollKey(), "1");
  EXPECT_EQ(m.keyboard().PollKey(), std::string({'\0', '\x3B'}));
  EXPECT_EQ(m.keyboard().PollKey(), "\r");
  EXPECT_EQ(m.keyboard().PollKey(), "\x1b");
  EXPECT_EQ(m.keyboard().PollKey(), "");
}

TEST(Keyboard, PortHoldsTheLastEventsByteAndReadingItTakesNothing) {
  TestMachine t;
  machine::Machine& m = *t.m;
  KeyScript script(t.host);
  // The four events fall on retraces 1 to 4, so each RunTo below stops right after one of them.
  script.Down(keys::kEscape).Up(keys::kEscape).Down(keys::kLeft).Down(keys::kLeftShift);
  RunTo(m, 1);
  EXPECT_EQ(m.In(0x60), 0x01);
  RunTo(m, 2);
  // A release gives the make code with bit 7 set: 0x01 | 0x80 = 0x81.
  EXPECT_EQ(m.keyboard().ReadScanCode(), 0x81);
  RunTo(m, 3);
  EXPECT_EQ(m.In(0x60), 0x4B) << "an extended key gives the byte after 0xE0";
  RunTo(m, 4);
  EXPECT_EQ(m.In(0x60), 0x2A);
  EXPECT_EQ(m.keyboard().PollKey(), "\x1b");
  EXPECT_EQ(m.keyboard().PollKey(), std::string({'\0', '\x4B'}));
  EXPECT_EQ(m.keyboard().PollKey(), "") << "Shift puts nothing in the buffer";
}

TEST(Keyboard, ModifiersLocksAndTheHostsCharacterShapeTheBufferEntry) {
  struct Case {
    std::vector<std::string_view> held;  // pressed first, in order, and kept down
    std::string_view key;
    // 0 when the host reports no character; the key and the modifiers alone then decide the entry.
    std::uint8_t host_character;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{}, "A", 0, "a"},
      {{"LeftShift"}, "A", 0, "A"},
      {{"RightShift"}, "5", 0, "%"},
      {{"CapsLock"}, "A", 0, "A"},
      {{"CapsLock", "LeftShift"}, "A", 0, "a"},
      {{"LeftCtrl"}, "C", 0, "\x03"},
      {{"RightCtrl"}, "Z", 0, "\x1a"},
      {{"LeftAlt"}, "X", 0, std::string({'\0', '\x2D'})},
      {{"LeftAlt"}, "X", 'x', std::string({'\0', '\x2D'})},
      {{"RightAlt"}, "Q", '@', "@"},  // AltGr of the player's layout
      {{}, "Y", 'z', "z"},            // the layout's character wins
      {{}, "Keypad8", 0, "8"},        // NumLock is on at start
      {{"Numlock"}, "Keypad8", 0, std::string({'\0', '\x48'})},
      {{"Numlock", "LeftShift"}, "Keypad8", 0, "8"},
      {{}, "KeypadEnter", 0, "\r"},
      {{}, "Keypad/", 0, "/"},
      {{}, "Backspace", 0, "\b"},
      {{}, "Tab", 0, "\t"},
      {{"LeftShift"}, "Tab", 0, std::string({'\0', '\x0F'})},
      {{}, "Delete", 0, std::string({'\0', '\x53'})},
      {{}, "Pause", 0, ""},
      {{}, "LeftGUI", 0, ""},
  };
  for (const Case& c : cases) {
    TestMachine t;
    KeyScript script(t.host);
    for (const std::string_view name : c.held) {
      script.Down(KeyScript::Key(name));
      // A lock is tapped, since its state outlives the release; the other held keys stay down.
      if (name == "CapsLock" || name == "Numlock")
        script.Up(KeyScript::Key(name));
    }
    script.Down(KeyScript::Key(c.key), c.host_character);
    RunTo(*t.m, script.next());
    EXPECT_EQ(t.m->keyboard().PollKey(), c.expected) << c.key << " after " << c.held.size();
    // A two-character entry has left whole with the first poll, and the modifiers pressed before
    // the key added no entry of their own.
    EXPECT_EQ(t.m->keyboard().PollKey(), "");
  }
}

TEST(Keyboard, AFullBufferDropsTheKeyWithABeep) {
  TestMachine t;
  KeyScript script(t.host);
  // Sixteen keys, 'a' to 'p', with no poll in between: fifteen fit and 'p' is dropped.
  for (char c = 'a'; c < 'a' + 16; ++c) script.Type(std::string(1, c));
  RunTo(*t.m, script.next());
  EXPECT_EQ(t.host.Beeps(), 1);
  std::string typed;
  for (std::string key = t.m->keyboard().PollKey(); !key.empty(); key = t.m->keyboard().PollKey()) {
    typed += key;
  }
  EXPECT_EQ(typed, "abcdefghijklmno");
}

// Retraces at whose start a new key appeared in the buffer.
std::vector<std::uint64_t> RetracesWithKeys(machine::Machine& m, std::uint64_t until) {
  // Counting goes on from the clock's present retrace, so successive calls on one machine report
  // separate stretches. Entries buffered before the call show up at the first retrace it reaches.
  std::vector<std::uint64_t> seen;
  while (m.clock().RetraceCount() < until) {
    m.clock().AdvanceToNextRetraceStart();
    // Emptying the buffer at each retrace makes an entry count once; several in one retrace still
    // give one number.
    bool any = false;
    while (m.keyboard().Take()) any = true;
    if (any)
      seen.push_back(m.clock().RetraceCount());
  }
  return seen;
}

TEST(Keyboard, TheMachineRepeatsTheLastKeyHeldAfterHalfASecondThenTenTimesASecond) {
  TestMachine t;
  // 500 ms after retrace 1 lies 35.04 frames of 70.086 Hz later, 100 ms is 7.009 frames.
  t.host.Schedule(1, {HostEvent::Kind::KeyDown, keys::kSpace, 0});
  t.host.Schedule(60, {HostEvent::Kind::KeyUp, keys::kSpace, 0});
  // The due times add up unrounded and each takes effect at the next retrace start: 1 + 35.04 =
  // 36.04 gives 37, then 43.05 gives 44, 50.06 gives 51 and 57.07 gives 58. Counting on from the
  // rounded 37 would give 45 instead of 44.
  EXPECT_EQ(RetracesWithKeys(*t.m, 120), (std::vector<std::uint64_t>{1, 37, 44, 51, 58}));
}

TEST(Keyboard, ModifiersDoNotRepeatAndANewPressTakesOverTheRepeat) {
  TestMachine t;
  t.host.Schedule(1, {HostEvent::Kind::KeyDown, keys::kLeftShift, 0});
  t.host.Schedule(1, {HostEvent::Kind::KeyDown, keys::kRightShift, 0});
  EXPECT_TRUE(RetracesWithKeys(*t.m, 100).empty());

  // Hold B, then A: A repeats; B going up puts its break code on the port until A's
  // next repeat puts A's make code back.
  t.host.Schedule(101, {HostEvent::Kind::KeyDown, KeyScript::Key("B"), 0});
  t.host.Schedule(102, {HostEvent::Kind::KeyDown, KeyScript::Key("A"), 0});
  t.host.Schedule(140, {HostEvent::Kind::KeyUp, KeyScript::Key("B"), 0});
  // A's first repeat is due at 102 + 35.04 = 137.04, so it comes at 138; B's own would have come
  // at 137.
  EXPECT_EQ(RetracesWithKeys(*t.m, 140), (std::vector<std::uint64_t>{101, 102, 138}));
  EXPECT_EQ(t.m->keyboard().PortByte(), 0xB0);
  // B's release leaves A's timing alone: 137.04 + 7.009 = 144.05, so 145.
  EXPECT_EQ(RetracesWithKeys(*t.m, 145), (std::vector<std::uint64_t>{145}));
  EXPECT_EQ(t.m->keyboard().PortByte(), 0x1E);
  // A modifier pressed while A is held is the last key pressed: A's repeat stops.
  t.host.Schedule(150, {HostEvent::Kind::KeyDown, keys::kLeftCtrl, 0});
  // A's next repeat would have been due at 151.06, so at retrace 152.
  EXPECT_TRUE(RetracesWithKeys(*t.m, 200).empty());
}

TEST(Keyboard, ReleasingAllKeysLeavesTheLastBreakCodeAndStopsTheRepeat) {
  TestMachine t;
  t.host.Schedule(1, {HostEvent::Kind::KeyDown, keys::kUp, 0});
  t.host.Schedule(2, {HostEvent::Kind::KeyDown, keys::kLeft, 0});
  t.host.Schedule(3, {HostEvent::Kind::ReleaseAllKeys, 0, 0});
  t.host.Schedule(4, {HostEvent::Kind::KeyDown, keys::kUp, 0});  // down again: not a repeat
  RunTo(*t.m, 3);
  // Left's make code 0x4B with bit 7 set: of the two keys released together, Left's break code is
  // the last on the port.
  EXPECT_EQ(t.m->keyboard().PortByte(), 0xCB);
  EXPECT_EQ(RetracesWithKeys(*t.m, 30), (std::vector<std::uint64_t>{4}));
}

TEST(Keyboard, HostRepeatsAndUnknownKeysAreIgnored) {
  TestMachine t;
  t.host.Schedule(1, {HostEvent::Kind::KeyDown, keys::kSpace, 0});
  // A second press with no release between counts as the host's own repeat. The machine times its
  // repeats itself, so this one must not add an entry.
  t.host.Schedule(2, {HostEvent::Kind::KeyDown, keys::kSpace, 0});
  t.host.Schedule(3, {HostEvent::Kind::KeyDown, 0x7F, 0});
  RunTo(*t.m, 3);
  EXPECT_EQ(t.m->keyboard().PortByte(), 0x39);
  EXPECT_EQ(t.m->keyboard().PollKey(), " ");
  EXPECT_EQ(t.m->keyboard().PollKey(), "");
}

TEST(KeyTable, NamesAreSdlScancodeNamesWithoutSpacesAndCompareWithoutCase) {
  const std::vector<std::pair<std::string_view, KeyId>> names = {
      {"Escape", keys::kEscape},
      {"return", keys::kReturn},
      {"SPACE", keys::kSpace},
      {"Up", keys::kUp},
      {"LeftShift", keys::kLeftShift},
      {"RightCtrl", keys::kRightCtrl},
      {"5", keys::k5},
      {"KeypadEnter", 0xE01C},
      {"Keypad8", 0x48},
      {"F12", 0x58},
      {"-", 0x0C},
      {"\\", 0x2B},
      {"Numlock", keys::kNumLock},
      {"Pause", keys::kPause},
  };
  for (const auto& [name, key] : names) {
    EXPECT_EQ(machine::KeyFromName(name), key) << name;
  }
  EXPECT_EQ(machine::KeyFromName("Left Shift"), std::nullopt);
  EXPECT_EQ(machine::KeyFromName(""), std::nullopt);
  EXPECT_EQ(machine::KeyName(keys::kLeft), "Left");
  EXPECT_EQ(machine::KeyName(0x7F), "");

  // Every key the host can send has a name that leads back to it.
  for (int usage = 0; usage < 256; ++usage) {
    const auto key = machine::KeyFromUsbUsage(usage);
    if (!key)
      continue;
    ASSERT_FALSE(machine::KeyName(*key).empty()) << usage;
    // Two keys sharing a name would fail here, as the name could lead back to just one of them.
    EXPECT_EQ(machine::KeyFromName(machine::KeyName(*key)), key) << usage;
  }
  EXPECT_EQ(machine::KeyFromUsbUsage(82), keys::kUp);
  // Two usages may share one key, so a key does not always lead back to a single usage.
  EXPECT_EQ(machine::KeyFromUsbUsage(50), machine::KeyFromUsbUsage(49));
}

}  // namespace

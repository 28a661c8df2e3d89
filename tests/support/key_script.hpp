// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/headless/headless_host.hpp"
#include "machine/keys.hpp"

namespace testing_support {

// Schedules key events on the headless host, one event per retrace from `first` on, so
// each takes effect at its own retrace start.
class KeyScript {
 public:
  // Only a reference to the host is kept, so the host must outlive the script.
  explicit KeyScript(host::HeadlessHost& host, std::uint64_t first = 1)
      : host_(host), next_(first) {}

  KeyScript& Down(machine::KeyId key, std::uint8_t character = 0) {
    // Taking the slot and moving on in one step is what keeps two events off the same retrace.
    // With the default start, a Tap goes down at 1 and up at 2, and the next event falls on 3.
    host_.Schedule(next_++, {machine::HostEvent::Kind::KeyDown, key, character});
    return *this;
  }
  KeyScript& Up(machine::KeyId key) {
    host_.Schedule(next_++, {machine::HostEvent::Kind::KeyUp, key, 0});
    return *this;
  }
  KeyScript& Tap(machine::KeyId key) { return Down(key).Up(key); }
  KeyScript& Tap(std::string_view name) { return Tap(Key(name)); }
  KeyScript& Wait(std::uint64_t retraces) {
    // Nothing is scheduled here; the gap is simply left empty, and a key that is down stays down
    // through it.
    next_ += retraces;
    return *this;
  }

  // Types printable ASCII as a US keyboard does, with Shift where it takes one.
  KeyScript& Type(std::string_view text) {
    for (const char c : text) {
      // A plain character takes two retraces and a shifted one four. KeyFor throws on a character
      // no key types, and by then the characters before it are already scheduled.
      const auto [key, shift] = KeyFor(c);
      if (shift)
        Down(machine::keys::kLeftShift);
      Tap(key);
      if (shift)
        Up(machine::keys::kLeftShift);
    }
    return *this;
  }

  // The first retrace after the script so far, for timing what should follow it.
  std::uint64_t next() const { return next_; }

  static machine::KeyId Key(std::string_view name) {
    const auto key = machine::KeyFromName(name);
    // A misspelt name stops the test here instead of leaving a key out.
    if (!key)
      throw std::invalid_argument("no key " + std::string(name));
    return *key;
  }

 private:
  static std::pair<machine::KeyId, bool> KeyFor(char c) {
    static constexpr std::string_view kNames[] = {
        "1", "2", "3", "4", "5", "6",     "7", "8", "9", "0", "-", "=", "[", "]", "\\", ";",
        "'", "`", ",", ".", "/", "Space", "A", "B", "C", "D", "E", "F", "G", "H", "I",  "J",
        "K", "L", "M", "N", "O", "P",     "Q", "R", "S", "T", "U", "V", "W", "X", "Y",  "Z"};
    for (const std::string_view name : kNames) {
      const machine::KeyId key = Key(name);
      // The plain character is tried before the shifted one, so a character that needs no Shift
      // never gets one from the same key. For 'a' this line matches at key "A"; for 'A' the second
      // test does.
      if (machine::UsCharacter(key, false) == static_cast<std::uint8_t>(c))
        return {key, false};
      if (machine::UsCharacter(key, true) == static_cast<std::uint8_t>(c))
        return {key, true};
    }
    throw std::invalid_argument("no key types " + std::string(1, c));
  }

  host::HeadlessHost& host_;
  std::uint64_t next_;
};

}  // namespace testing_support

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/synth_call.hpp"

namespace host::midi {

SynthCall ReadSynthCall(std::span<const std::uint8_t> message) {
  using Kind = SynthCall::Kind;
  SynthCall call;
  if (message.empty())
    return call;
  const std::uint8_t status = message[0];
  const auto data = [&](std::size_t i) { return message.size() > i ? message[i] & 0x7F : -1; };
  if (status < 0xF0) {
    const int a = data(1), b = data(2);
    call.channel = status & 0x0F;
    call.a = a;
    call.b = b;
    switch (status & 0xF0) {
      case 0x80:
        call.kind = b >= 0 ? Kind::kNoteOff : Kind::kNone;
        break;
      case 0x90:
        call.kind = b >= 0 ? Kind::kNoteOn : Kind::kNone;
        break;
      case 0xA0:
        call.kind = b >= 0 ? Kind::kKeyPressure : Kind::kNone;
        break;
      case 0xB0:
        call.kind = b >= 0 ? Kind::kControl : Kind::kNone;
        break;
      case 0xC0:
        call.kind = a >= 0 ? Kind::kProgram : Kind::kNone;
        call.b = 0;
        break;
      case 0xD0:
        call.kind = a >= 0 ? Kind::kChannelPressure : Kind::kNone;
        call.b = 0;
        break;
      case 0xE0:
        call.kind = b >= 0 ? Kind::kPitchBend : Kind::kNone;
        call.a = a | (b << 7);
        call.b = 0;
        break;
      default:  // a data byte where a status belongs: the port sends none
        break;
    }
    if (call.kind == Kind::kNone)
      return {};
    return call;
  }
  if (status == 0xF0) {
    // The synthesiser takes the bytes between F0 and F7; an unterminated message ends
    // where the next status byte cut it off.
    std::size_t end = message.size();
    if (message[end - 1] == 0xF7)
      --end;
    if (end - 1 > kMaxSysex)
      return call;
    call.kind = Kind::kSysEx;
    call.sysex_begin = 1;
    call.sysex_size = end - 1;
    return call;
  }
  // Of the system common and real-time messages only a reset means anything to a synth.
  if (status == 0xFF)
    call.kind = Kind::kReset;
  return call;
}

bool KeptUntilSynthReady(std::span<const std::uint8_t> message) {
  if (message.empty())
    return false;
  const std::uint8_t status = message[0];
  switch (status & 0xF0) {
    case 0xB0:
    case 0xC0:
    case 0xE0:
      return true;
    default:
      return status == 0xF0 || status == 0xFF;
  }
}

}  // namespace host::midi

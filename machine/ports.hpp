// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace machine {

// The PC's I/O ports the game uses, as the machine answers them and as the game's own
// code reads and writes them.
inline constexpr std::uint16_t kKeyboardDataPort = 0x60;
inline constexpr std::uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr std::uint16_t kInputStatusPort = 0x3DA;

// Bits of the input status port: the display is in vertical retrace, and (during it)
// the display is not drawing.
inline constexpr std::uint8_t kRetraceBit = 0x08;
inline constexpr std::uint8_t kDisplayDisabledBit = 0x01;

// Every port above, for checks against other devices' ports.
inline constexpr std::uint16_t kMachinePorts[] = {
    kKeyboardDataPort, kDacReadIndexPort, kDacWriteIndexPort, kDacDataPort, kInputStatusPort};

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// The PC character (code page 437) for what the host's keyboard layout typed, given as
// UTF-8: printable ASCII as it is, and the accented letters, currency, Greek and other
// signs that the PC's upper half holds (é, ü, ñ, £, ß, ...). 0 for anything else (two
// characters, a sign the PC lacks, a control character), and the machine then types the
// key's US character.
std::uint8_t Cp437FromTyped(std::string_view utf8);

}  // namespace host

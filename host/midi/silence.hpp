// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "machine/host.hpp"

namespace host::midi {

// What a MIDI output is sent as it closes, so that no synthesiser goes on sounding after
// the game: on each of the 16 channels Reset All Controllers (a held sustain pedal lets
// go) and then All Notes Off, stamped `time`.
std::vector<machine::MidiMessage> SilenceEveryChannel(machine::MachineTime time);

}  // namespace host::midi

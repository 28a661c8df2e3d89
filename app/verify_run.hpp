// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "host/common/replay_file.hpp"
#include "machine/machine.hpp"

namespace app {

// `--verify FILE.rec`: plays the recording headlessly at full speed and prints one JSON
// object on `out` (docs/replay.md lists its fields). The run ends when the game is
// cleared, when the program ends, or ten seconds of game time after the recording's last
// key (a game lost goes back to the menu, where the recording may play on). Returns 0 when the
// recording played, else the game's status (a content file it could not use).
// `version` is the program's, for the report.
int VerifyRecording(machine::MachineConfig config, host::Replay replay,
                    const std::string& recording_name, std::string_view version, std::ostream& out);

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "machine/host.hpp"
#include "machine/machine.hpp"

namespace rig {

// The machine as every run without a player sets it up: the game folder, which is the
// working directory too until the caller says otherwise, the seed and the frame limit,
// and no key prompt after a fatal error, since nobody is there to answer it.
machine::MachineConfig HeadlessConfig(const std::filesystem::path& game_folder, std::uint32_t seed,
                                      std::optional<std::uint64_t> frame_limit = std::nullopt);

// A machine on `host` whose start-up text screen and diagnostics are kept in memory.
struct HeadlessMachine {
  HeadlessMachine(machine::Host& host, machine::MachineConfig config);

  std::ostringstream console, diagnostics;
  std::unique_ptr<machine::Machine> m;
};

}  // namespace rig

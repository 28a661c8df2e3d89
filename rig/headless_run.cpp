// SPDX-License-Identifier: GPL-3.0-or-later
#include "rig/headless_run.hpp"

#include <utility>

namespace rig {

// Prepares machines for runs without a player: a configuration first, then a machine whose text
// output goes to streams in HeadlessMachine.
machine::MachineConfig HeadlessConfig(const std::filesystem::path& game_folder, std::uint32_t seed,
                                      std::optional<std::uint64_t> frame_limit) {
  machine::MachineConfig config;
  config.game_folder = game_folder;
  config.working_directory = game_folder;
  config.seed = seed;
  config.frame_limit = frame_limit;
  config.fatal_error_waits_for_key = false;
  return config;
}

HeadlessMachine::HeadlessMachine(machine::Host& host, machine::MachineConfig config) {
  // The configuration points at member streams, so this object must stay at its address while the
  // machine uses them.
  config.console = &console;
  config.diagnostics = &diagnostics;
  config.fatal_error_waits_for_key = false;
  m = std::make_unique<machine::Machine>(host, std::move(config));
}

}  // namespace rig

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/environment.hpp"
#include "app/options.hpp"
#include "game/run_program.hpp"
#include "host/common/game_speed.hpp"
#include "host/common/replay_file.hpp"
#include "machine/host.hpp"
#include "machine/machine.hpp"

namespace app {

// How a run of the game is put together from the options, the same in the window, in
// a headless run and in the browser's page: the game folder, the replay, the menu's
// first level, the seed, the machine's set-up, and the wrappers every host gets.

// A run that cannot start: one line for standard error and the exit status.
struct CannotStart {
  int status;
  std::string message;
};

// One run with every input it needs read.
struct GameSetup {
  std::optional<host::Replay> replay;
  std::uint32_t seed = 0;
  machine::MachineConfig config;
  game::ProgramHooks hooks;      // the menu's first level; the host adds what it keeps
  int speed = host::kFullSpeed;  // in percent, as a recording notes it
};

// Finds the game folder, reads the replay (or --verify's recording) (the one reader of recordings,
// with its size limit), chooses the menu's first level (the replay's own, or --level and --continue
// from `progress`, the host's file of levels reached if it keeps one) and the seed (the
// option's, the replay's, else the time of day), and sets up the machine: files named
// on the command line start in the working directory. Throws CannotStart;
// TryPrepareGame returns it instead (the page's build has no exceptions).
GameSetup PrepareGame(const Options& options, const Environment& env,
                      const std::optional<std::filesystem::path>& progress);
std::optional<CannotStart> TryPrepareGame(const Options& options, const Environment& env,
                                          const std::optional<std::filesystem::path>& progress,
                                          GameSetup& setup);

// Runs the game on `base` behind the replayer and, with `record`, the recorder:
//   machine -> recorder -> replayer -> base
// so that a recording made while a replay plays holds what the machine got from it,
// with the replay's seed and menu level and the run's speed. Returns the game's exit
// status.
int PlayGame(machine::Host& base, GameSetup& setup, std::ostream* record);

}  // namespace app

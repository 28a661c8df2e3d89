// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wiring.hpp"

#include <system_error>
#include <utility>

#include "app/game_folder.hpp"
#include "app/progress.hpp"
#include "host/common/recording_host.hpp"
#include "host/common/replay_host.hpp"
#include "machine/random.hpp"

namespace app {

namespace {

// Each step below says why the run cannot start, or fills in its part of the set-up.
using Refusal = std::optional<CannotStart>;

Refusal FindGameFolder(const Options& options, const Environment& env,
                       std::filesystem::path& folder) {
  if (options.data) {
    std::error_code error;
    const std::filesystem::path data = env.working_directory / *options.data;
    if (!std::filesystem::is_directory(data, error))
      return CannotStart{2, "--data " + options.data->string() + ": no such folder"};
    // The game would find nothing in it and say "Path not found" of its first file.
    const std::filesystem::directory_iterator probe(data, error);
    if (error) {
      return CannotStart{2, "--data " + options.data->string() + ": the folder cannot be read (" +
                                error.message() + ")"};
    }
  }
  folder = ChooseGameFolder(options.data, env.working_directory, env.installed_data);
  if (!options.data && !HoldsGame(folder)) {
    return CannotStart{1,
                       "the game's folders (screen, sprites, levels, music) are neither in the "
                       "working directory nor in " +
                           folder.string() + "; give --data DIR"};
  }
  return std::nullopt;
}

// The recording of --replay, or of --verify, which plays it as it starts.
Refusal ReadReplay(const Options& options, const Environment& env,
                   std::optional<host::Replay>& replay) {
  if (options.verify && (options.replay || options.record || options.start_level)) {
    return CannotStart{2,
                       "--verify plays its recording from where it starts; --replay, --record, "
                       "--level and --continue cannot go with it"};
  }
  const std::optional<std::filesystem::path>& file =
      options.verify ? options.verify : options.replay;
  if (!file)
    return std::nullopt;
  host::ReplayRead read = host::TryReadReplayFile(env.working_directory / *file, file->string());
  if (read.unreadable)
    return CannotStart{2, std::string(options.verify ? "--verify " : "--replay ") + read.error};
  if (!read.replay)
    return CannotStart{2, read.error};
  replay = std::move(read.replay);
  return std::nullopt;
}

// The menu's first level: the replay's own, or --level / --continue from the progress
// kept. A replay plays as it was recorded, whatever was reached since, so it cannot be
// moved to another level.
Refusal ChooseMenuLevel(const Options& options,
                        const std::optional<std::filesystem::path>& progress, GameSetup& setup) {
  if (!options.start_level) {
    setup.hooks.menu_level = setup.replay ? setup.replay->menu_level : 0;
    return std::nullopt;
  }
  if (setup.replay) {
    return CannotStart{2,
                       "--replay starts where its file says; --level and --continue cannot go "
                       "with it"};
  }
  const StartLevel start =
      ChooseStartLevel(*options.start_level, progress ? ReadLevelReached(*progress) : 1,
                       LevelsInGameFolder(setup.config.game_folder));
  if (!start.error.empty())
    return CannotStart{2, start.error};
  setup.hooks.menu_level = start.level > 1 ? start.level : 0;
  return std::nullopt;
}

}  // namespace

std::optional<CannotStart> TryPrepareGame(const Options& options, const Environment& env,
                                          const std::optional<std::filesystem::path>& progress,
                                          GameSetup& setup) {
  machine::MachineConfig& config = setup.config;
  if (Refusal refused = FindGameFolder(options, env, config.game_folder))
    return refused;
  if (Refusal refused = ReadReplay(options, env, setup.replay))
    return refused;
  if (Refusal refused = ChooseMenuLevel(options, progress, setup))
    return refused;
  // The app decides the seed, so that the seed a recording names is the one played.
  setup.seed = options.seed   ? *options.seed
               : setup.replay ? setup.replay->seed
                              : machine::TimeOfDaySeed();
  setup.speed = options.access.speed;
  config.working_directory = env.working_directory;
  config.command_line_tail = options.command_line_tail;
  config.seed = setup.seed;
  config.frame_limit = options.frames;
  config.console = env.out;
  config.diagnostics = env.err;
  return std::nullopt;
}

GameSetup PrepareGame(const Options& options, const Environment& env,
                      const std::optional<std::filesystem::path>& progress) {
  GameSetup setup;
  if (std::optional<CannotStart> refused = TryPrepareGame(options, env, progress, setup))
    throw std::move(*refused);
  return setup;
}

int PlayGame(machine::Host& base, GameSetup& setup, std::ostream* record) {
  machine::Host* top = &base;
  std::optional<host::ReplayHost> replayer;
  if (setup.replay)
    top = &replayer.emplace(*top, std::move(*setup.replay));
  std::optional<host::RecordingHost> recorder;
  if (record)
    top = &recorder.emplace(*top, *record, setup.seed, setup.hooks.menu_level, setup.speed);
  machine::Machine machine(*top, setup.config);
  return game::RunProgram(machine, setup.hooks);
}

}  // namespace app

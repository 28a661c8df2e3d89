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

std::filesystem::path FindGameFolder(const Options& options, const Environment& env) {
  if (options.data) {
    std::error_code error;
    const std::filesystem::path data = env.working_directory / *options.data;
    if (!std::filesystem::is_directory(data, error))
      throw CannotStart{2, "--data " + options.data->string() + ": no such folder"};
    // The game would find nothing in it and say "Path not found" of its first file.
    const std::filesystem::directory_iterator probe(data, error);
    if (error) {
      throw CannotStart{2, "--data " + options.data->string() + ": the folder cannot be read (" +
                               error.message() + ")"};
    }
  }
  std::filesystem::path folder =
      ChooseGameFolder(options.data, env.working_directory, env.installed_data);
  if (!options.data && !HoldsGame(folder)) {
    throw CannotStart{1,
                      "the game's folders (screen, sprites, levels, music) are neither in the "
                      "working directory nor in " +
                          folder.string() + "; give --data DIR"};
  }
  return folder;
}

// The recording of --replay, or of --verify, which plays it as it starts.
std::optional<host::Replay> ReadReplay(const Options& options, const Environment& env) {
  if (options.verify && (options.replay || options.record || options.start_level)) {
    throw CannotStart{2,
                      "--verify plays its recording from where it starts; --replay, --record, "
                      "--level and --continue cannot go with it"};
  }
  const std::optional<std::filesystem::path>& file =
      options.verify ? options.verify : options.replay;
  if (!file)
    return std::nullopt;
  const std::string name = file->string();
  try {
    return host::ReadReplayFile(env.working_directory / *file, name);
  } catch (const host::ReplayFileError& e) {
    throw CannotStart{2, std::string(options.verify ? "--verify " : "--replay ") + e.what()};
  } catch (const host::ReplayError& e) {
    throw CannotStart{2, e.what()};
  }
}

// The menu's first level: the replay's own, or --level / --continue from the progress
// kept. A replay plays as it was recorded, whatever was reached since, so it cannot be
// moved to another level.
int ChooseMenuLevel(const Options& options, const GameSetup& setup,
                    const std::optional<std::filesystem::path>& progress) {
  if (!options.start_level)
    return setup.replay ? setup.replay->menu_level : 0;
  if (setup.replay) {
    throw CannotStart{2,
                      "--replay starts where its file says; --level and --continue cannot go "
                      "with it"};
  }
  const StartLevel start =
      ChooseStartLevel(*options.start_level, progress ? ReadLevelReached(*progress) : 1,
                       LevelsInGameFolder(setup.config.game_folder));
  if (!start.error.empty())
    throw CannotStart{2, start.error};
  return start.level > 1 ? start.level : 0;
}

}  // namespace

GameSetup PrepareGame(const Options& options, const Environment& env,
                      const std::optional<std::filesystem::path>& progress) {
  GameSetup setup;
  machine::MachineConfig& config = setup.config;
  config.game_folder = FindGameFolder(options, env);
  setup.replay = ReadReplay(options, env);
  setup.hooks.menu_level = ChooseMenuLevel(options, setup, progress);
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

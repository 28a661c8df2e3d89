#include "app/program.hpp"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_folder.hpp"
#include "app/seed.hpp"
#include "app/windowed.hpp"
#include "game/program.hpp"
#include "host/common/shot_host.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/machine.hpp"

namespace app {

namespace {

Options ReadSettings(const Environment& env) {
  Options options;
  if (!env.settings_file)
    return options;
  std::ifstream file(*env.settings_file, std::ios::binary);
  if (!file)
    return options;  // no settings file: the defaults
  std::string text, line;
  while (std::getline(file, line)) text += line + '\n';
  std::vector<std::string> warnings;
  options = ApplySettings(text, options, warnings);
  for (const std::string& warning : warnings) {
    *env.err << "dravick2: " << env.settings_file->string() << ": " << warning << '\n';
  }
  return options;
}

}  // namespace

int Main(std::span<const std::string> args, const Environment& env) {
  const ParsedOptions parsed = ParseCommandLine(args, ReadSettings(env));
  if (!parsed.error.empty()) {
    *env.err << "dravick2: " << parsed.error << "\nTry 'dravick2 --help' for more information.\n";
    return 2;
  }
  if (parsed.options.help) {
    *env.out << HelpText(env.installed_data);
    return 0;
  }
  if (parsed.options.version) {
    *env.out << "dravick2 " << D2_VERSION << '\n';
    return 0;
  }
  return RunGame(parsed.options, env);
}

int RunGame(const Options& options, const Environment& env) {
  std::ostream& err = *env.err;
  if (options.data) {
    std::error_code error;
    if (!std::filesystem::is_directory(env.working_directory / *options.data, error)) {
      err << "dravick2: --data " << options.data->string() << ": no such folder\n";
      return 2;
    }
  }
  const std::filesystem::path folder =
      ChooseGameFolder(options.data, env.working_directory, env.installed_data);
  if (!options.data && !HoldsGame(folder)) {
    err << "dravick2: the game's folders (screen, sprites, levels, music) are neither in the "
           "working directory nor in "
        << folder.string() << "; give --data DIR\n";
    return 1;
  }
  if (options.record || options.replay) {
    err << "dravick2: --record and --replay are not in this build yet\n";
    return 2;
  }

  machine::MachineConfig config;
  config.game_folder = folder;
  config.working_directory = env.working_directory;
  config.command_line_tail = options.command_line_tail;
  // The app decides the seed, so that the seed a recording names is the one played.
  config.seed = options.seed ? *options.seed : TimeOfDaySeed();
  config.frame_limit = options.frames;
  config.fatal_error_waits_for_key = !options.headless && !env.stdin_is_file && !env.stdout_is_file;
  config.console = env.out;
  config.diagnostics = env.err;

  auto play = [&](machine::Host& base) {
    host::ShotHost shots(base, options.shots);
    machine::Machine machine(shots, config);
    int status = game::RunProgram(machine);
    // A shot that was asked for and not written fails the run, so scripts notice.
    for (const std::string& failure : shots.Failures()) {
      err << "dravick2: " << failure << '\n';
      if (status == 0)
        status = 1;
    }
    env.out->flush();
    return status;
  };
  if (options.headless) {
    host::HeadlessHost headless;
    return play(headless);
  }
  return RunWindowed(options.presentation, err, play);
}

}  // namespace app

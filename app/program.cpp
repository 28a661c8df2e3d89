// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.hpp"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_folder.hpp"
#include "app/sound.hpp"
#include "app/version.hpp"
#include "app/volume_file.hpp"
#include "app/windowed.hpp"
#include "game/run_program.hpp"
#include "host/common/recording_host.hpp"
#include "host/common/replay_host.hpp"
#include "host/common/shot_host.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/diagnostic.hpp"
#include "machine/machine.hpp"
#include "machine/random.hpp"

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
    machine::WriteDiagnostic(*env.err, env.settings_file->string() + ": " + warning);
  }
  return options;
}

// A run that cannot start: one line for standard error and the exit status.
struct CannotStart {
  int status;
  std::string message;
};

// What one run is made of once every file it reads or writes is open.
struct RunSetup {
  const Options& options;
  const Environment& env;
  std::optional<host::Replay> replay = {};
  std::ofstream record = {};
  std::vector<host::ShotRequest> shots = {};  // files made absolute
  std::uint32_t seed = 0;
  machine::MachineConfig config = {};
};

std::filesystem::path FindGameFolder(const Options& options, const Environment& env) {
  if (options.data) {
    std::error_code error;
    if (!std::filesystem::is_directory(env.working_directory / *options.data, error))
      throw CannotStart{2, "--data " + options.data->string() + ": no such folder"};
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

std::optional<host::Replay> ReadReplayFile(const Options& options, const Environment& env) {
  if (!options.replay)
    return std::nullopt;
  std::ifstream in(env.working_directory / *options.replay, std::ios::binary);
  if (!in)
    throw CannotStart{2, "--replay " + options.replay->string() + ": cannot read the file"};
  try {
    return host::ParseReplay(in, options.replay->string());
  } catch (const host::ReplayError& e) {
    throw CannotStart{2, e.what()};
  }
}

void OpenRecording(const Options& options, const Environment& env, std::ofstream& record) {
  if (!options.record)
    return;
  record.open(env.working_directory / *options.record, std::ios::binary | std::ios::trunc);
  if (!record)
    throw CannotStart{2, "--record " + options.record->string() + ": cannot write the file"};
}

void ConfigureMachine(RunSetup& setup) {
  const Options& options = setup.options;
  const Environment& env = setup.env;
  machine::MachineConfig& config = setup.config;
  config.working_directory = env.working_directory;
  config.command_line_tail = options.command_line_tail;
  config.seed = setup.seed;
  config.frame_limit = options.frames;
  config.fatal_error_waits_for_key = !options.headless && !env.stdin_is_file && !env.stdout_is_file;
  config.console = env.out;
  config.diagnostics = env.err;
}

// The game on `base`, behind the wrappers the options ask for:
// machine -> recorder -> replayer -> shots -> the real host.
int Play(machine::Host& base, RunSetup& setup) {
  const Options& options = setup.options;
  std::ostream& err = *setup.env.err;
  host::ShotHost shooter(base, setup.shots);
  machine::Host* top = &shooter;
  std::optional<host::ReplayHost> replayer;
  if (setup.replay)
    top = &replayer.emplace(*top, std::move(*setup.replay));
  std::optional<host::RecordingHost> recorder;
  if (options.record)
    top = &recorder.emplace(*top, setup.record, setup.seed);

  int status = 0;
  {
    machine::Machine machine(*top, setup.config);
    status = game::RunProgram(machine);
  }
  // A shot or a recording that was asked for and not written fails the run, so
  // scripts notice.
  for (const std::string& failure : shooter.Failures()) {
    machine::WriteDiagnostic(err, failure);
    if (status == 0)
      status = 1;
  }
  if (options.record && !setup.record.flush()) {
    machine::WriteDiagnostic(err,
                             "--record " + options.record->string() + ": cannot write the file");
    if (status == 0)
      status = 1;
  }
  setup.env.out->flush();
  return status;
}

}  // namespace

int Main(std::span<const std::string> args, const Environment& env) {
  const ParsedOptions parsed = ParseCommandLine(args, ReadSettings(env));
  if (!parsed.error.empty()) {
    machine::WriteDiagnostic(*env.err, parsed.error);
    *env.err << "Try 'dravick2 --help' for more information.\n";
    return 2;
  }
  if (parsed.options.help) {
    *env.out << HelpText(env.installed_data);
    return 0;
  }
  if (parsed.options.version) {
    *env.out << "dravick2 " << Version() << '\n';
    return 0;
  }
  return RunGame(parsed.options, env);
}

int RunGame(const Options& options, const Environment& env) {
  std::ostream& err = *env.err;
  RunSetup setup{options, env};
  try {
    setup.config.game_folder = FindGameFolder(options, env);
    // Files named on the command line start in the working directory, as the song does.
    setup.replay = ReadReplayFile(options, env);
    OpenRecording(options, env, setup.record);
  } catch (const CannotStart& refusal) {
    machine::WriteDiagnostic(err, refusal.message);
    return refusal.status;
  }
  // The MIDI files too: a run that cannot write what was asked for does not start.
  const std::unique_ptr<Sound> sound =
      Sound::Open(options.sound, env.working_directory, !options.headless, err);
  if (!sound)
    return 2;
  setup.shots = options.shots;
  for (host::ShotRequest& shot : setup.shots) shot.file = env.working_directory / shot.file;
  // The app decides the seed, so that the seed a recording names is the one played.
  setup.seed = options.seed   ? *options.seed
               : setup.replay ? setup.replay->seed
                              : machine::TimeOfDaySeed();
  ConfigureMachine(setup);
  sound->Configure(setup.config);

  const auto play = [&](machine::Host& base) { return Play(base, setup); };
  if (options.headless) {
    // No synthesiser: the bytes go to the log and the capture only.
    host::HeadlessHost headless;
    if (sound->SendsAnywhere())
      headless.OnMidi([&](const machine::MidiMessage& message) { sound->Midi().Send(message); });
    return play(headless);
  }
  WindowedSound windowed;
  windowed.midi = &sound->Midi();
  windowed.audio = sound->Synth();
  if (sound->Synth())
    windowed.sample_rate = sound->Synth()->SampleRate();
  windowed.volume = ReadVolume(env.state_folder);
  windowed.volume_changed = [&](int volume) { WriteVolume(env.state_folder, volume, err); };
  return RunWindowed(options.presentation, options.controls, windowed, err, play);
}

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.hpp"

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_folder.hpp"
#include "app/seed.hpp"
#include "app/sound.hpp"
#include "app/volume_file.hpp"
#include "app/windowed.hpp"
#include "game/program.hpp"
#include "host/common/shot_host.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/machine.hpp"
#include "machine/replay.hpp"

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
  // Files named on the command line start in the working directory, as the song does.
  std::optional<machine::Replay> replay;
  if (options.replay) {
    std::ifstream in(env.working_directory / *options.replay, std::ios::binary);
    if (!in) {
      err << "dravick2: --replay " << options.replay->string() << ": cannot read the file\n";
      return 2;
    }
    try {
      replay = machine::ParseReplay(in, options.replay->string());
    } catch (const machine::ReplayError& e) {
      err << "dravick2: " << e.what() << '\n';
      return 2;
    }
  }
  std::ofstream record;
  if (options.record) {
    record.open(env.working_directory / *options.record, std::ios::binary | std::ios::trunc);
    if (!record) {
      err << "dravick2: --record " << options.record->string() << ": cannot write the file\n";
      return 2;
    }
  }
  // The MIDI files too: a run that cannot write what was asked for does not start.
  const std::unique_ptr<Sound> sound =
      Sound::Open(options.sound, env.working_directory, !options.headless, err);
  if (!sound)
    return 2;
  std::vector<host::ShotRequest> shots = options.shots;
  for (host::ShotRequest& shot : shots) shot.file = env.working_directory / shot.file;

  machine::MachineConfig config;
  config.game_folder = folder;
  config.working_directory = env.working_directory;
  config.command_line_tail = options.command_line_tail;
  // The app decides the seed, so that the seed a recording names is the one played.
  const std::uint32_t seed = options.seed ? *options.seed : replay ? replay->seed : TimeOfDaySeed();
  config.seed = seed;
  config.frame_limit = options.frames;
  config.fatal_error_waits_for_key = !options.headless && !env.stdin_is_file && !env.stdout_is_file;
  config.console = env.out;
  config.diagnostics = env.err;
  sound->Configure(config);

  auto play = [&](machine::Host& base) {
    // Machine -> recorder -> replayer -> shots -> the real host.
    host::ShotHost shooter(base, shots);
    machine::Host* top = &shooter;
    std::optional<machine::ReplayHost> replayer;
    if (replay)
      top = &replayer.emplace(*top, std::move(*replay));
    std::optional<machine::RecordingHost> recorder;
    if (options.record)
      top = &recorder.emplace(*top, record, seed);

    int status = 0;
    {
      machine::Machine machine(*top, config);
      status = game::RunProgram(machine);
    }
    // A shot or a recording that was asked for and not written fails the run, so
    // scripts notice.
    for (const std::string& failure : shooter.Failures()) {
      err << "dravick2: " << failure << '\n';
      if (status == 0)
        status = 1;
    }
    if (options.record && !record.flush()) {
      err << "dravick2: --record " << options.record->string() << ": cannot write the file\n";
      if (status == 0)
        status = 1;
    }
    env.out->flush();
    return status;
  };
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

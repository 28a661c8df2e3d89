// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.hpp"

#include <optional>
#include <ostream>

#include "app/linked_folder.hpp"
#include "app/output_clash.hpp"
#include "app/progress.hpp"
#include "app/sound.hpp"
#include "app/verify_run.hpp"
#include "app/version.hpp"
#include "app/volume_file.hpp"
#include "app/windowed.hpp"
#include "app/wiring.hpp"
#include "host/common/colour_host.hpp"
#include "host/common/input_file.hpp"
#include "host/common/output_file.hpp"
#include "host/common/settings_table.hpp"
#include "host/common/shot_host.hpp"
#include "host/common/speech_host.hpp"
#include "host/common/speed_host.hpp"
#include "host/common/stop_signals.hpp"
#include "host/common/timer_host.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/diagnostic.hpp"
#include "machine/machine.hpp"

namespace app {

namespace {

// A sane size for the settings file; real ones are far smaller.
constexpr std::uintmax_t kMaxSettingsBytes = std::uintmax_t{1} << 20;

Options ReadSettings(const Environment& env) {
  Options options;
  if (!env.settings_file)
    return options;
  const host::InputFile file = host::ReadInputFile(*env.settings_file, kMaxSettingsBytes);
  if (file.status == host::InputFile::Status::kMissing)
    return options;  // no settings file: the defaults
  if (file.status == host::InputFile::Status::kRefused) {
    machine::WriteDiagnostic(*env.err, env.settings_file->string() + ": the settings file " +
                                           file.reason + "; the defaults are used");
    return options;
  }
  std::vector<std::string> warnings;
  options = ApplySettings(file.bytes, options, warnings);
  for (const std::string& warning : warnings)
    machine::WriteDiagnostic(*env.err, env.settings_file->string() + ": " + warning);
  return options;
}

// What one run is made of once every file it reads or writes is open.
struct RunSetup {
  const Options& options;
  const Environment& env;
  const host::StopSignals& signals;
  GameSetup game = {};
  std::unique_ptr<host::OutputFile> record = {};
  std::unique_ptr<host::OutputFile> splits = {};
  host::OverlayText* overlay = nullptr;       // the window's, when it has one
  std::vector<host::ShotRequest> shots = {};  // files made absolute
  host::OverlayText overlay_text = {};
  std::atomic<int> speed{host::kFullSpeed};  // as the speed keys leave it
};

void OpenRecording(const Options& options, const Environment& env,
                   std::unique_ptr<host::OutputFile>& record) {
  if (!options.record)
    return;
  std::string reason;
  record = host::OutputFile::Open(env.working_directory / *options.record, reason);
  if (!record)
    throw CannotStart{2, "--record " + options.record->string() + ": the file " + reason};
}

void OpenSplits(const Options& options, const Environment& env,
                std::unique_ptr<host::OutputFile>& splits) {
  if (!options.access.splits)
    return;
  std::string reason;
  splits = host::OutputFile::Open(env.working_directory / *options.access.splits, reason);
  if (!splits)
    throw CannotStart{2, "--splits " + options.access.splits->string() + ": the file " + reason};
}

// The levels a player reaches in the window are kept; replays and headless runs keep
// nothing.
void KeepProgress(RunSetup& setup, const std::optional<std::filesystem::path>& progress) {
  if (!progress || setup.options.headless || setup.game.replay)
    return;
  std::ostream& err = *setup.env.err;
  setup.game.hooks.level_started = [&err, file = *progress, warned = false](int level) mutable {
    const std::string failure = KeepLevelReached(file, level);
    if (!failure.empty() && !warned) {
      machine::WriteDiagnostic(err, failure);
      warned = true;
    }
  };
}

// The game on `base`, behind the wrappers the options ask for:
// machine -> recorder -> replayer (PlayGame) -> shots -> the signals' quit -> the speech
// -> the speed -> the colours -> the real host, with the timer in front of the speech when
// asked for.
int Play(machine::Host& base, RunSetup& setup) {
  const Options& options = setup.options;
  std::ostream& err = *setup.env.err;
  // A headless run has no pace to slow and no player to see it: its times and colours
  // stay the machine's.
  std::optional<host::ColourHost> colours;
  std::optional<host::SpeedHost> speed;
  std::unique_ptr<host::Speaker> speaker;
  std::optional<host::SpeechHost> speech;
  machine::Host* real = &base;
  if (!options.headless) {
    if (options.access.colours != host::ColourPreset::kNormal)
      real = &colours.emplace(*real, options.access.colours);
    setup.speed.store(options.access.speed);
    real = &speed.emplace(*real, setup.speed);
    if (options.access.speak) {
      speaker = OpenSpeaker(err);
      real = &speech.emplace(*real, *speaker);
    }
  }
  // The timer counts the game's retraces, so it may stand anywhere; the overlay it feeds
  // is the window's (a headless run only writes the splits).
  host::OverlayText unseen;
  std::optional<host::TimerHost> timer;
  if (options.access.timer || options.access.splits)
    real = &timer.emplace(*real, setup.overlay ? *setup.overlay : unseen);
  host::QuitOnSignalHost stopper(*real, setup.signals);
  host::ShotHost shooter(stopper, setup.shots);
  int status = PlayGame(shooter, setup.game, setup.record ? &setup.record->Stream() : nullptr);
  // A shot or a recording that was asked for and not written fails the run, so
  // scripts notice.
  for (const std::string& failure : shooter.Failures()) {
    machine::WriteDiagnostic(err, failure);
    if (status == 0)
      status = 1;
  }
  if (setup.splits) {
    host::WriteSplitsJson(setup.splits->Stream(), timer->Timer(), timer->LastRetrace());
    if (!setup.splits->Finish()) {
      machine::WriteDiagnostic(
          err, "--splits " + options.access.splits->string() + ": cannot write the file");
      if (status == 0)
        status = 1;
    }
  }
  // The recording takes its place only now, whole; one that failed leaves the old file.
  if (setup.record && !setup.record->Finish()) {
    machine::WriteDiagnostic(err,
                             "--record " + options.record->string() + ": cannot write the file");
    if (status == 0)
      status = 1;
  }
  setup.env.out->flush();
  return status;
}

// The game on the headless host or in the window, as the options ask.
int PlayOnHost(RunSetup& setup, Sound& sound) {
  const auto play = [&](machine::Host& base) { return Play(base, setup); };
  if (setup.options.headless) {
    // No synthesiser: the bytes go to the log and the capture only.
    host::HeadlessHost headless;
    if (sound.SendsAnywhere())
      headless.OnMidi([&](const machine::MidiMessage& message) { sound.Midi().Send(message); });
    return play(headless);
  }
  const Environment& env = setup.env;
  std::ostream& err = *env.err;
  WindowedSound windowed;
  windowed.midi = &sound.Midi();
  windowed.audio = sound.Synth();
  if (sound.Synth())
    windowed.sample_rate = sound.Synth()->SampleRate();
  windowed.volume = ReadVolume(env.state_folder);
  windowed.volume_changed = [&](int volume) { WriteVolume(env.state_folder, volume, err); };
  // A signal ends the game even while it is paused (its clock stands, no retrace passes).
  windowed.stop_requested = [&] { return setup.signals.Caught() != 0; };
  const Options& options = setup.options;
  WindowedFiles files;
  files.screenshots =
      options.screenshots ? env.working_directory / *options.screenshots : env.screenshot_folder;
  if (env.state_folder)
    files.geometry_file = *env.state_folder / "window";
  files.fullscreen_chosen = options.fullscreen_given;
  // The speed keys step the speed the speed host reads at each retrace, and say so.
  WindowedAccess access;
  access.overlay = &setup.overlay_text;
  access.speed_step = [&setup](int direction) {
    const int speed = host::SteppedSpeed(setup.speed.load(), direction);
    setup.speed.store(speed);
    setup.overlay_text.Notice("Speed " + std::to_string(speed) + " %");
  };
  setup.overlay = &setup.overlay_text;
  return RunWindowed(options.presentation, options.controls, windowed, files, access, err, play);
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
  // From here on a signal to stop ends the game as closing its window does, and the run
  // goes on through the end below; its status then says which signal it was.
  const host::StopSignals signals;
  std::ostream& err = *env.err;
  RunSetup setup{options, env, signals};
  std::optional<LinkedFolder> linked;  // the game folder of --link, for the whole run
  try {
    std::optional<std::filesystem::path> progress;
    if (env.state_folder) {
      progress = *env.state_folder / host::FileNameOf(host::SettingHome::kProgressFile);
      // One that cannot be read is said once where the run would use it or keep to it,
      // and then neither used nor written.
      if (const KeptProgress kept = ReadProgress(*progress); !kept.readable) {
        if (options.start_level || (!options.headless && !options.replay))
          machine::WriteDiagnostic(err, kept.notice);
        progress.reset();
      }
    }
    setup.game = PrepareGame(options, env, progress);
    if (options.link) {
      linked.emplace(*options.link, setup.game.config.game_folder);
      if (!linked->error().empty())
        throw CannotStart{2, linked->error()};
      setup.game.config.game_folder = linked->path();
    }
    // Before anything is written: every output can be written, is a file of its own and
    // is none of the inputs, and a window run has a display to open its window on.
    if (const auto clash = FindOutputClash(options, env, setup.game.config.game_folder))
      throw CannotStart{2, *clash};
    if (options.verify) {
      setup.game.config.fatal_error_waits_for_key = false;
      return signals.StatusAfter(VerifyRecording(setup.game.config, std::move(*setup.game.replay),
                                                 options.verify->string(), Version(), *env.out));
    }
    if (!options.headless) {
      if (const std::string no_window = WhyNoWindow(); !no_window.empty())
        throw CannotStart{1, no_window};
    }
    KeepProgress(setup, progress);
    OpenRecording(options, env, setup.record);
    OpenSplits(options, env, setup.splits);
  } catch (const CannotStart& refusal) {
    machine::WriteDiagnostic(err, refusal.message);
    return signals.StatusAfter(refusal.status);
  }
  // The MIDI files too: a run that cannot write what was asked for does not start.
  const std::unique_ptr<Sound> sound =
      Sound::Open(options.sound, env.working_directory, !options.headless, err);
  if (!sound)
    return signals.StatusAfter(2);
  setup.shots = options.shots;
  for (host::ShotRequest& shot : setup.shots) shot.file = env.working_directory / shot.file;
  setup.game.config.fatal_error_waits_for_key =
      !options.headless && !env.stdin_is_file && !env.stdout_is_file;
  sound->Configure(setup.game.config);

  int status = 1;
  try {
    status = PlayOnHost(setup, *sound);
  } catch (const std::exception& e) {
    machine::WriteDiagnostic(err, e.what());
    status = 1;
  }
  // Every end of a started run comes here (the game's end, --frames, a fatal error, a
  // closed or lost window, a signal): what it wrote is completed and closed, and a file
  // that lost anything fails the run, as a shot or a recording does.
  if (!sound->Close() && status == 0)
    status = 1;
  return signals.StatusAfter(status);
}

}  // namespace app

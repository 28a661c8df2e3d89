// replay_bot: plays level 1 of a game folder on the headless machine, looking only at the
// frames, and writes the keys of the first run that reaches level 2 as a replay.
//
//   replay_bot --data build/debug/data --out tests/fixtures/level1_run
//
// writes level1_run.replay and level1_run.expect (the run's length; the test fills in
// the fingerprint, see docs/testing.md).
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/program.hpp"
#include "machine/machine.hpp"
#include "machine/replay.hpp"
#include "tools/dev/bot_player.hpp"
#include "tools/tool_error.hpp"

namespace {

struct Settings {
  std::filesystem::path data;
  std::filesystem::path out = "level1_run";
  std::uint32_t first_seed = 1;
  std::uint32_t tries = 200;
  std::uint64_t linger = 300;        // retraces kept after level 2 is drawn
  std::uint64_t give_up_at = 40000;  // a run that has not reached level 2 by then fails
};

const char* const kUsage =
    "Usage: replay_bot --data DIR [--out PREFIX] [--first-seed N] [--tries N] [--linger N]\n"
    "Plays level 1 of the game folder DIR headless with seeds N, N+1, ... and writes the\n"
    "first run that reaches level 2 as PREFIX.replay and its length as PREFIX.expect.\n";

template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw tools::UsageError(std::string(option) + ": not a number: " + std::string(text));
  return value;
}

Settings ParseArguments(const std::vector<std::string_view>& args) {
  Settings s;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    if (i + 1 == args.size())
      throw tools::UsageError(std::string(option) + " wants a value");
    const std::string_view value = args[++i];
    if (option == "--data")
      s.data = value;
    else if (option == "--out")
      s.out = value;
    else if (option == "--first-seed")
      s.first_seed = ParseNumber<std::uint32_t>(option, value);
    else if (option == "--tries")
      s.tries = ParseNumber<std::uint32_t>(option, value);
    else if (option == "--linger")
      s.linger = ParseNumber<std::uint64_t>(option, value);
    else
      throw tools::UsageError("unknown option " + std::string(option));
  }
  if (s.data.empty())
    throw tools::UsageError("--data DIR is needed");
  return s;
}

struct Run {
  bool won = false;
  std::string failure;
  std::uint64_t level2 = 0, frames = 0;
  int surprises = 0;
  std::string recording;
};

Run PlayOnce(const Settings& s, const replay_bot::Images& images, std::uint32_t seed) {
  replay_bot::BotPlayer player(images, s.linger, s.give_up_at);
  replay_bot::BotHost bot(player);
  std::ostringstream recording, console, diagnostics;
  machine::RecordingHost recorder(bot, recording, seed);
  machine::MachineConfig config;
  config.game_folder = s.data;
  config.working_directory = s.data;
  config.seed = seed;
  config.fatal_error_waits_for_key = false;
  config.console = &console;
  config.diagnostics = &diagnostics;
  int status = 0;
  {
    machine::Machine m(recorder, config);
    status = game::RunProgram(m);
  }
  Run run;
  run.won = player.Won() && status == 0;
  run.failure = player.Won() ? "exit status " + std::to_string(status) + " " + diagnostics.str()
                             : player.Failure();
  run.level2 = player.Level2Retrace();
  run.frames = player.LastRetrace();
  run.surprises = player.Surprises();
  run.recording = recording.str();
  return run;
}

// The recording with a note on where it came from, without the quit that ended the bot's
// run: the replay ends by --frames.
std::string FixtureText(const Run& run) {
  std::istringstream in(run.recording);
  std::string text, line;
  bool first = true;
  while (std::getline(in, line)) {
    if (line.starts_with("#") && line.ends_with(" quit"))
      continue;
    text += line + '\n';
    if (first) {
      text +=
          "# Level 1 played to its end by tools/dev/replay_bot, looking only at the frames.\n"
          "# Level 2 is drawn at retrace " +
          std::to_string(run.level2) + "; replay with --frames " + std::to_string(run.frames) +
          ".\n";
      first = false;
    }
  }
  return text;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush())
    throw tools::ToolError("cannot write " + file.string());
}

int Main(const Settings& s) {
  const replay_bot::Images images = replay_bot::Images::Load(s.data);
  for (std::uint32_t i = 0; i < s.tries; ++i) {
    const std::uint32_t seed = s.first_seed + i;
    const Run run = PlayOnce(s, images, seed);
    if (!run.won) {
      std::cout << "seed " << seed << ": " << run.failure << '\n';
      continue;
    }
    std::filesystem::path replay = s.out, expect = s.out;
    replay += ".replay";
    expect += ".expect";
    WriteText(replay, FixtureText(run));
    WriteText(expect,
              "# The run of " + replay.filename().string() +
                  ": its length; the fingerprint lines come from the test (docs/testing.md).\n"
                  "frames " +
                  std::to_string(run.frames) + '\n');
    std::cout << "seed " << seed << ": level 2 drawn at retrace " << run.level2 << "; wrote "
              << replay.string() << " (--frames " << run.frames << ") and " << expect.string()
              << "; " << run.surprises << " moves went elsewhere than meant\n";
    return 0;
  }
  std::cout << "no seed of " << s.tries << " reached level 2\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return Main(ParseArguments(args));
  } catch (const tools::UsageError& e) {
    std::cerr << "replay_bot: " << e.what() << '\n' << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "replay_bot: " << e.what() << '\n';
    return 1;
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// replay_bot: plays levels of a game folder on the headless machine, looking only at the
// frames, and writes the keys of the first run that reaches its goal as a replay.
//
//   replay_bot --data build/debug/data --out tests/fixtures/level1_run
//
// writes level1_run.replay and level1_run.expect (the run's length; the test fills in
// the fingerprint, see docs/testing.md).
//
//   replay_bot --data build/release/data --levels 8 --losses 3 --out bench/all_levels
//
// plays the whole game, through the game-complete picture back to the menu.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/run_program.hpp"
#include "host/common/recording_host.hpp"
#include "machine/machine.hpp"
#include "machine/number_text.hpp"
#include "rig/headless_run.hpp"
#include "tools/dev/bot_player.hpp"
#include "tools/tool_error.hpp"

namespace {

// Plays the game headless with one seed after another until a run wins, then writes that run as a
// replay file and a file with its length. ParseArguments fills the settings, and Main loads the
// images once and hands both to PlayOnce for each seed. A try builds its own player, hosts and
// machine, so nothing carries over from one seed to the next. The winning Run goes through
// FixtureText, which drops the closing quit and puts in the note from Provenance. A seed that does
// not win leaves just a line on standard output.
struct Settings {
  std::filesystem::path data;
  std::filesystem::path out = "level1_run";
  std::uint32_t first_seed = 1;
  std::uint32_t tries = 200;
  replay_bot::Goal goal;
};

const char* const kUsage =
    "Usage: replay_bot --data DIR [--out PREFIX] [--first-seed N] [--tries N] [--linger N]\n"
    "                  [--levels N] [--first-level N] [--losses N] [--give-up-at N]\n"
    "Plays levels 1 to N (1) of the game folder DIR headless with seeds N, N+1, ... and\n"
    "writes the first run that reaches level N + 1, or the menu after the game-complete\n"
    "picture, as PREFIX.replay and its length as PREFIX.expect. --losses allows games\n"
    "lost on the way (0), each played again from the menu; --give-up-at ends a run that\n"
    "has not reached its goal by that retrace (40000 a level).\n";

template <typename Number>
Number ParseNumber(std::string_view option, std::string_view text) {
  // An empty result becomes a UsageError that names the option, so main answers with the usage
  // text and status 2.
  const auto value = machine::NumberFrom<Number>(text);
  if (!value)
    throw tools::UsageError(std::string(option) + ": not a number: " + std::string(text));
  return *value;
}

Settings ParseArguments(const std::vector<std::string_view>& args) {
  Settings s;
  // Kept apart from the goal until the loop is over: the default depends on --levels,
  // --first-level and --losses, which may come later in the arguments.
  std::optional<std::uint64_t> give_up_at;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view option = args[i];
    // Options come in pairs with their values, so a last word on its own is refused here, before
    // args[++i] could read past the end. This comes before the name is looked at: an unknown
    // option in last place is also told that it wants a value.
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
      s.goal.linger = ParseNumber<std::uint64_t>(option, value);
    else if (option == "--levels")
      s.goal.levels = ParseNumber<int>(option, value);
    else if (option == "--first-level")
      s.goal.first_level = ParseNumber<int>(option, value);
    else if (option == "--losses")
      s.goal.losses_allowed = ParseNumber<int>(option, value);
    else if (option == "--give-up-at")
      give_up_at = ParseNumber<std::uint64_t>(option, value);
    else
      throw tools::UsageError("unknown option " + std::string(option));
  }
  if (s.data.empty())
    throw tools::UsageError("--data DIR is needed");
  // Must come before the default limit is worked out: with these bounds the sum below is at least
  // 1, so its cast to unsigned never starts from a negative number.
  if (s.goal.levels < 1 || s.goal.losses_allowed < 0 || s.goal.first_level < 1 ||
      s.goal.first_level > s.goal.levels)
    throw tools::UsageError(
        "--levels wants 1 or more, --first-level 1 to --levels, --losses 0 or more");
  // Each level and each allowed loss adds 40000 retraces. Levels 3 to 5 with 2 losses make 5 - 3 +
  // 1 + 2 = 5 shares, or 200000. A value given by the user replaces the whole sum, not the share.
  s.goal.give_up_at =
      give_up_at.value_or(40000 * static_cast<std::uint64_t>(s.goal.levels - s.goal.first_level +
                                                             1 + s.goal.losses_allowed));
  return s;
}

// What is kept of a try once its player and machine are gone. `complete` stays 0 when the
// game-complete picture never showed, and Provenance picks its wording by that.
struct Run {
  bool won = false;
  std::string failure;
  std::uint64_t goal = 0, complete = 0, frames = 0;
  int losses = 0, surprises = 0;
  std::string recording;
};

Run PlayOnce(const Settings& s, const replay_bot::Images& images, std::uint32_t seed) {
  replay_bot::BotPlayer player(images, s.goal);
  // `bot` holds a reference to `player`, and the recorder is built around `bot`, so these must be
  // declared in this order and outlive the machine below.
  replay_bot::BotHost bot(player);
  std::ostringstream recording;
  host::RecordingHost recorder(bot, recording, seed);
  int status = 0;
  std::string diagnostics;
  {
    rig::HeadlessMachine run(recorder, rig::HeadlessConfig(s.data, seed));
    status = game::RunProgram(*run.m);
    // Copied out because `run` and its stream end with this block.
    diagnostics = run.diagnostics.str();
  }
  Run run;
  // The goal alone is not enough: the program must also have ended with status 0. A player that
  // won in a program that failed is reported by its exit status and diagnostics, any other failed
  // try by the player's own reason.
  run.won = player.Won() && status == 0;
  run.failure =
      player.Won() ? "exit status " + std::to_string(status) + " " + diagnostics : player.Failure();
  run.goal = player.GoalRetrace();
  run.complete = player.CompleteRetrace();
  run.frames = player.LastRetrace();
  run.losses = player.Losses();
  run.surprises = player.Surprises();
  run.recording = recording.str();
  return run;
}

// The recording with a note on where it came from, without the quit that ended the bot's
// run: the replay ends by --frames.
std::string Provenance(const Settings& s, const Run& run) {
  const replay_bot::Goal& goal = s.goal;
  const std::string frames = "; replay with --frames " + std::to_string(run.frames) + ".\n";
  // The phrase is built in pieces that must read on from each other: "Level 3", then ", reached
  // with the password,", then " played to its end". Every line of the finished note starts with
  // "#".
  std::string played =
      goal.first_level == goal.levels
          ? "Level " + std::to_string(goal.levels)
          : "Levels " + std::to_string(goal.first_level) + " to " + std::to_string(goal.levels);
  if (goal.first_level > 1)
    played += ", reached with the password,";
  // No game-complete picture means the goal was the drawing of the next level, so with `levels` 1
  // the note names level 2.
  if (run.complete == 0) {
    played += goal.first_level == goal.levels ? " played to its end" : " played";
    return "# " + played + " by tools/dev/replay_bot, looking only at the frames.\n# Level " +
           std::to_string(goal.levels + 1) + " is drawn at retrace " + std::to_string(run.goal) +
           frames;
  }
  return "# " + played +
         " played to the game's end by tools/dev/replay_bot, looking only at the frames;\n"
         "# games lost and played again from the menu: " +
         std::to_string(run.losses) + ". The game-complete picture shows at retrace " +
         std::to_string(run.complete) + ",\n# the menu is back at retrace " +
         std::to_string(run.goal) + frames;
}

// Copies the recording line by line. The note goes in after the first line kept, so that line
// stays at the top of the file; an empty recording gives empty text without a note.
std::string FixtureText(const Settings& s, const Run& run) {
  std::istringstream in(run.recording);
  std::string text, line;
  bool first = true;
  while (std::getline(in, line)) {
    // Both ends must match: a line that ends in " quit" but does not start with "#" is kept.
    if (line.starts_with("#") && line.ends_with(" quit"))
      continue;
    text += line + '\n';
    if (first) {
      text += Provenance(s, run);
      first = false;
    }
  }
  return text;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings a failed write to light here; left to the destructor, it would
  // go unnoticed.
  if (!out.flush())
    throw tools::ToolError("cannot write " + file.string());
}

int Main(const Settings& s) {
  const replay_bot::Images images = replay_bot::Images::Load(s.data);
  for (std::uint32_t i = 0; i < s.tries; ++i) {
    // Unsigned arithmetic, so seeds wrap: after 4294967295 comes 0.
    const std::uint32_t seed = s.first_seed + i;
    const Run run = PlayOnce(s, images, seed);
    if (!run.won) {
      std::cout << "seed " << seed << ": " << run.failure << '\n';
      continue;
    }
    std::filesystem::path replay = s.out, expect = s.out;
    // Appended rather than set as the extension, so a prefix such as "run.v2" becomes
    // "run.v2.replay" and keeps its own dot.
    replay += ".replay";
    expect += ".expect";
    WriteText(replay, FixtureText(s, run));
    WriteText(expect,
              "# The run of " + replay.filename().string() +
                  ": its length; the fingerprint lines come from the test (docs/testing.md).\n"
                  "frames " +
                  std::to_string(run.frames) + '\n');
    std::cout << "seed " << seed << ": goal reached at retrace " << run.goal << " after "
              << run.losses << " games lost; wrote " << replay.string() << " (--frames "
              << run.frames << ") and " << expect.string() << "; " << run.surprises
              << " moves went elsewhere than meant\n";
    // The first win ends the search, and later seeds are not tried. With --tries 0 the loop is
    // skipped and the result is status 1.
    return 0;
  }
  std::cout << "no seed of " << s.tries << " reached the goal\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name, but only if there is one, since argc may be 0. The views point into
  // argv, which lasts as long as the program.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    // Handlers are tried in order, so wrong arguments get the usage text and status 2; other
    // standard exceptions give 1, the same status as running out of seeds.
    return Main(ParseArguments(args));
  } catch (const tools::UsageError& e) {
    std::cerr << "replay_bot: " << e.what() << '\n' << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "replay_bot: " << e.what() << '\n';
    return 1;
  }
}

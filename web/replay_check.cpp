// SPDX-License-Identifier: GPL-3.0-or-later
// replay_check: the browser build's game replayed in node, fingerprinted as the native
// tests and benchmark fingerprint it, and held to their expect files.
//
//   node --no-experimental-fetch replay_check.js --data DIR --replay FILE --expect FILE
//
// An expect file with `frames-hash` (the whole-game replay's) is checked as bench_replay
// checks it: every 1024th frame and the last as the machine holds them, the MIDI
// messages' times and bytes. One with `shots-hash` (the level-1 run's) as its test does:
// every 16th frame and the last as RGB pictures, the MIDI messages' times, sizes and
// bytes. Prints the figures it found; the status is 0 when they are the expected ones.
#include <charconv>
#include <chrono>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "game/run_program.hpp"
#include "host/common/replay_host.hpp"
#include "host/headless/headless_host.hpp"
#include "rig/headless_run.hpp"
#include "rig/key_values.hpp"
#include "rig/replay_hooks.hpp"
#include "rig/run_fingerprint.hpp"

namespace {

// The browser's build has no exceptions: each failure is said and ends the check.
int Refused(std::string_view why) {
  std::cerr << "replay_check: " << why << '\n';
  return 2;
}

int Main(int argc, char** argv) {
  // "--key value" pairs.
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  for (const char* key : {"--data", "--replay", "--expect"}) {
    if (!args.contains(key))
      return Refused(std::string("give ") + key);
  }
  host::ReplayRead read = host::TryReadReplayFile(args["--replay"], args["--replay"]);
  if (!read.replay)
    return Refused(read.error);
  const host::Replay& replay = *read.replay;
  const auto expect = rig::ReadKeyValues(args["--expect"]);
  std::uint64_t frames = 0;
  const std::string digits = expect.contains("frames") ? expect.at("frames") : std::string();
  if (std::from_chars(digits.data(), digits.data() + digits.size(), frames).ec != std::errc{} ||
      frames == 0)
    return Refused("the expect file names no frames");

  host::HeadlessHost headless;
  host::ReplayHost replayer(headless, replay);
  rig::FingerprintingHost printer(replayer,
                                  expect.contains("shots-hash")
                                      ? rig::RunFingerprint::Kind::kPictures
                                      : rig::RunFingerprint::Kind::kMachineFrames,
                                  frames);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  {
    machine::MachineConfig config = rig::HeadlessConfig(args["--data"], replay.seed, frames);
    std::ostringstream console;
    config.console = &console;
    machine::Machine m(printer, config);
    status = game::RunProgram(m, rig::ReplayHooks(replay));
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const std::map<std::string, std::string> found = printer.Print().Found();
  bool same = status == 0;
  for (const auto& [key, value] : found) {
    std::cout << key << ' ' << value << '\n';
    if (!expect.contains(key) || expect.at(key) != value) {
      std::cerr << "replay_check: " << key << " is " << value << ", the native build's is "
                << (expect.contains(key) ? expect.at(key) : "not given") << '\n';
      same = false;
    }
  }
  std::cout << "replay_wall_time " << seconds << " s\n";
  if (status != 0)
    std::cerr << "replay_check: the game ended with status " << status << '\n';
  return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}

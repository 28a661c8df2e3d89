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
#include <chrono>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "game/run_program.hpp"
#include "host/common/replay_host.hpp"
#include "host/headless/headless_host.hpp"
#include "rig/headless_run.hpp"
#include "rig/key_values.hpp"
#include "rig/replay_hooks.hpp"
#include "rig/run_fingerprint.hpp"

namespace {

// "--key value" pairs.
std::map<std::string, std::string> Arguments(int argc, char** argv) {
  std::map<std::string, std::string> values;
  for (int i = 1; i + 1 < argc; i += 2) values[argv[i]] = argv[i + 1];
  for (const char* key : {"--data", "--replay", "--expect"}) {
    if (!values.contains(key))
      throw std::runtime_error(std::string("give ") + key);
  }
  return values;
}

int Main(int argc, char** argv) {
  auto args = Arguments(argc, argv);
  const host::Replay replay = host::ReadReplayFile(args["--replay"], args["--replay"]);
  const auto expect = rig::ReadKeyValues(args["--expect"]);
  if (!expect.contains("frames"))
    throw std::runtime_error("the expect file names no frames");
  const std::uint64_t frames = std::stoull(expect.at("frames"));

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
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "replay_check: " << e.what() << '\n';
    return 2;
  }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/replay_file.hpp"
#include "machine/host.hpp"
#include "machine/machine.hpp"
#include "rig/fingerprint.hpp"
#include "rig/key_values.hpp"
#include "rig/replay_hooks.hpp"

namespace bench {

// Where the benchmarks find things unless told otherwise: the game folder of this build
// and the whole-game replay beside this file.
std::filesystem::path DefaultData();
std::filesystem::path DefaultReplay();
std::filesystem::path DefaultExpect();

// One figure as one line: "name value unit".
void PrintFigure(std::string_view name, double value, std::string_view unit);

// A small command line: "--key value" pairs and bare "--flag"s.
class Arguments {
 public:
  Arguments(int argc, char** argv);
  std::string Get(std::string_view key, std::string_view fallback) const;
  double Number(std::string_view key, double fallback) const;
  bool Has(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// Runs a benchmark's `main_body` with its arguments; anything it throws ends the program
// with status 2 and one line naming the benchmark.
int RunMain(std::string_view name, int argc, char** argv,
            const std::function<int(const Arguments&)>& main_body);

// A recording as every host reads it (host::ReadReplayFile).
host::Replay ReadReplay(const std::filesystem::path& file);

// The machine as the program wires a headless run: the start-up text screen goes
// nowhere, diagnostics to stderr, no key prompt.
machine::MachineConfig RunConfig(const std::filesystem::path& data, std::uint32_t seed,
                                 std::optional<std::uint64_t> frames);

// The fingerprint and the expect files of the replays, shared with the tests.
using rig::Fingerprint;
using rig::ReadKeyValues;
using rig::ReplayHooks;

// Time this thread has spent on a CPU.
std::chrono::nanoseconds ThreadCpuTime();

}  // namespace bench

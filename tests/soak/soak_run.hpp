// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "game/screen_id.hpp"

namespace soak {

struct SoakConfig {
  std::uint64_t retraces = 50'000;  // in all, over as many runs of the program as it takes
  std::uint32_t seed = 1;           // the keys and every run's own seed follow from it
  // The shipped game folder; every other run plays a copy of it whose level file holds
  // eight small levels, so the game-complete screen comes up too.
  std::filesystem::path shipped_data;
  // When set, the running program's keys are kept there as a --replay file, so a run
  // that fails replays with `dravick2 --headless --replay FILE` and the --data and
  // --frames its first line names; the small levels' folder is then kept beside it, in
  // soak-easy-data.
  std::filesystem::path record_file;
  // Seconds without a new retrace after which the soak counts as hung and aborts.
  int hang_seconds = 60;
};

struct SoakReport {
  std::uint64_t retraces = 0;
  int programs = 0;                  // runs of the program from start-up
  std::map<int, int> exit_statuses;  // status -> runs that ended with it
  std::string failure;               // the diagnostics of the first run that failed
  // Entries to each screen over the whole soak, by game::Screen.
  std::map<game::Screen, std::uint64_t> screens;
  std::uint64_t levels_cleared = 0;
  // Peak resident memory (VmHWM, KiB): after the first level ended, and at the end.
  std::uint64_t peak_kib_after_first_level = 0;
  std::uint64_t peak_kib_at_end = 0;
};

// Runs the headless game with random keys until `config.retraces` retraces have passed.
SoakReport RunSoak(const SoakConfig& config);

// One line of figures, for the log.
std::string Summary(const SoakConfig& config, const SoakReport& report);

// The peak resident memory of this process so far, in KiB (VmHWM).
std::uint64_t PeakResidentKib();

}  // namespace soak

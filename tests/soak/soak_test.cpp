// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game, headless, driven by random keys through the menu, the levels and every
// screen. D2_SOAK_RETRACES and D2_SOAK_SEED make it longer or another one
// (scripts/soak.sh runs a million retraces under ASan); D2_SOAK_RECORD keeps the running
// program's keys as a --replay file; D2_SOAK_MEMORY=0 leaves out the peak-memory check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tests/soak/soak_run.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define D2_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define D2_SOAK_UNDER_ASAN 1
#endif
#endif

#ifdef D2_SOAK_UNDER_ASAN
// ASan keeps freed blocks out of use for a while (its quarantine) and stores the stack of
// every allocation; both grow with the run and would read as the game's own growth in the
// peak-memory check. Every access is still checked. ASAN_OPTIONS overrides these, as
// scripts/soak.sh does for its run with the quarantine on.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=0:malloc_context_size=0";
}
#endif

namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
}

TEST(Soak, RandomKeysReachEveryScreenWithoutFaultAndMemoryStaysFlat) {
  soak::SoakConfig config;
  config.retraces = FromEnvironment("D2_SOAK_RETRACES", 50'000);
  config.seed = static_cast<std::uint32_t>(FromEnvironment("D2_SOAK_SEED", 1));
  config.shipped_data = std::filesystem::path(D2_BINARY_DIR) / "data";
  if (const char* record = std::getenv("D2_SOAK_RECORD"))
    config.record_file = record;

  const soak::SoakReport report = soak::RunSoak(config);
  std::cout << soak::Summary(config, report) << '\n';

  EXPECT_EQ(report.failure, "");
  EXPECT_EQ(report.retraces, config.retraces);
  for (const auto& [status, runs] : report.exit_statuses) {
    EXPECT_EQ(status, 0) << runs << " runs ended with status " << status;
  }
  for (const game::Screen screen :
       {game::Screen::kMainMenu, game::Screen::kStartMission, game::Screen::kEnterPassword,
        game::Screen::kShowStory, game::Screen::kGameOver, game::Screen::kGameComplete,
        game::Screen::kFarewell}) {
    EXPECT_GT(report.screens.count(screen), 0u) << "screen " << static_cast<int>(screen);
  }
  if (const char* memory = std::getenv("D2_SOAK_MEMORY"); memory && std::string_view(memory) == "0")
    return;
  ASSERT_GT(report.peak_kib_after_first_level, 0u);
  EXPECT_LE(static_cast<double>(report.peak_kib_at_end),
            1.10 * static_cast<double>(report.peak_kib_after_first_level));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/random.hpp"

#include <chrono>
#include <ctime>

namespace machine {

// Seeds one generator from a fixed value or the local time of day and turns its draws into
// fractions; until SeedRandom runs, draws follow the constant seed 0.
std::uint32_t TimeOfDaySeed() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
#ifdef _WIN32
  ::localtime_s(&local, &seconds);
#else
  ::localtime_r(&seconds, &local);
#endif
  const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  // At 01:00:00.25 this is 3600 * 100 + 25 = 360025.
  return static_cast<std::uint32_t>(
      (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 100 + hundredths);
}

void Random::SeedRandom() {
  // Tests whether a seed is present, not its value, so a fixed seed of 0 counts.
  generator_.seed(fixed_seed_ ? *fixed_seed_ : TimeOfDaySeed());
}

static float RandomUnitFrom(std::uint32_t bits) {
  // The top 24 bits make a fraction a float holds exactly, never 1.
  return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

float Random::RandomUnit() {
  return RandomUnitFrom(static_cast<std::uint32_t>(generator_()));
}

}  // namespace machine

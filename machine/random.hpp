// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace machine {

// Hundredths of a second since local midnight, the PC's time of day: the seed of a run
// that is given none.
std::uint32_t TimeOfDaySeed();

// The game's random numbers: a Mersenne Twister seeded once, from the time of day or
// from --seed. RandomUnit gives 24-bit fractions in [0, 1).
class Random {
 public:
  explicit Random(std::optional<std::uint32_t> fixed_seed) : fixed_seed_(fixed_seed) {}
  void SeedRandom();
  float RandomUnit();

 private:
  std::optional<std::uint32_t> fixed_seed_;
  std::mt19937 generator_{0};
};

}  // namespace machine

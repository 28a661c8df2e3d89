// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace machine {

// The game's random numbers: a Mersenne Twister seeded once, from the time of day or
// from --seed. RandomUnit gives 24-bit fractions in [0, 1).
class Random {
 public:
  explicit Random(std::optional<std::uint32_t> fixed_seed) : fixed_seed_(fixed_seed) {}
  void SeedRandom();
  float RandomUnit();
  std::uint32_t Seed() const { return seed_; }

 private:
  std::optional<std::uint32_t> fixed_seed_;
  std::uint32_t seed_ = 0;
  std::mt19937 generator_{0};
};

}  // namespace machine

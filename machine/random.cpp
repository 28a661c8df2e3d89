// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/random.hpp"

#include <chrono>

namespace machine {

void Random::SeedRandom() {
  if (fixed_seed_) {
    seed_ = *fixed_seed_;
  } else {
    // Hundredths of a second since midnight, as the PC's clock gives them.
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto since_midnight = now - floor<days>(now);
    seed_ = static_cast<std::uint32_t>(duration_cast<milliseconds>(since_midnight).count() / 10);
  }
  generator_.seed(seed_);
}

static float RandomUnitFrom(std::uint32_t bits) {
  // The top 24 bits make a fraction a float holds exactly, never 1.
  return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

float Random::RandomUnit() { return RandomUnitFrom(static_cast<std::uint32_t>(generator_())); }

}  // namespace machine

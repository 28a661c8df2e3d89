// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/game_speed.hpp"
#include "machine/number_text.hpp"

#include <algorithm>

namespace host {

std::optional<int> ParseSpeed(std::string_view text) {
  const auto number = machine::NumberFrom<int>(text);
  if (!number)
    return std::nullopt;
  const int percent = *number;
  if (percent < kSlowestSpeed || percent > kFullSpeed || percent % kSpeedStep != 0)
    return std::nullopt;
  return percent;
}

int SteppedSpeed(int percent, int direction) {
  const int step = direction < 0 ? -kSpeedStep : direction > 0 ? kSpeedStep : 0;
  // A speed between the steps (none should be) goes to the step it is nearest below.
  const int on_step = percent / kSpeedStep * kSpeedStep;
  return std::clamp(on_step + step, kSlowestSpeed, kFullSpeed);
}

}  // namespace host

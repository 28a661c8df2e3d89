// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/game_speed.hpp"

#include <algorithm>
#include <charconv>

namespace host {

std::optional<int> ParseSpeed(std::string_view text) {
  int percent = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, percent);
  if (text.empty() || error != std::errc() || stop != end)
    return std::nullopt;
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

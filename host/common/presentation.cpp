// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/presentation.hpp"

namespace host {

// Turns scaling modes into names and back, with the spellings kept in one place.
std::string_view ScalingName(Scaling scaling) {
  switch (scaling) {
    case Scaling::kNearest:
      return "nearest";
    case Scaling::kInteger:
      return "integer";
    case Scaling::kCrt:
      return "crt";
    case Scaling::kSharp:
      break;
  }
  return "sharp";
}

std::optional<Scaling> ScalingFromName(std::string_view name) {
  // A mode left out of this list cannot be found by name; matching is case-sensitive.
  for (Scaling s : {Scaling::kSharp, Scaling::kNearest, Scaling::kInteger, Scaling::kCrt}) {
    if (ScalingName(s) == name)
      return s;
  }
  return std::nullopt;
}

}  // namespace host

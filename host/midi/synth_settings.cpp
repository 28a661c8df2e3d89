// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/synth_settings.hpp"

#include <system_error>

namespace host::midi {

std::vector<std::filesystem::path> DebianSoundfonts() {
  return {"/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/default-GM.sf2",
          "/usr/share/sounds/sf2/TimGM6mb.sf2"};
}

std::optional<std::filesystem::path> ChooseSoundfont(const SynthSettings& settings) {
  if (settings.soundfont)
    return settings.soundfont;
  for (const auto& candidate : settings.fallback_soundfonts) {
    std::error_code error;
    // Follows links, so a default-GM alternative that points nowhere is passed over.
    if (std::filesystem::is_regular_file(candidate, error))
      return candidate;
  }
  return std::nullopt;
}

}  // namespace host::midi

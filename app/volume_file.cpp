// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/volume_file.hpp"

#include <ostream>
#include <string>

#include "host/common/state_file.hpp"
#include "machine/diagnostic.hpp"

namespace app {

namespace {

// Keeps the window's volume as one number in a state file. Reading and writing take the setting
// from VolumeSetting and the path from VolumeFile, so that what one run writes the next one finds.
// Without a state folder, reading gives full volume and writing does nothing.
const host::SettingSpec& VolumeSetting() {
  return host::StateSetting(host::SettingHome::kVolumeFile, "volume");
}

std::filesystem::path VolumeFile(const std::filesystem::path& state_folder) {
  return state_folder / host::FileNameOf(host::SettingHome::kVolumeFile);
}

}  // namespace

int ReadVolume(const std::optional<std::filesystem::path>& state_folder) {
  if (!state_folder)
    return kFullVolume;
  // Empty when the file yields no usable number, which leads to the same full volume as having no
  // folder.
  const auto volume =
      host::StateNumber(host::ReadStateFile(VolumeFile(*state_folder)), VolumeSetting());
  return volume ? static_cast<int>(*volume) : kFullVolume;
}

void WriteVolume(const std::optional<std::filesystem::path>& state_folder, int volume,
                 std::ostream& err) {
  if (!state_folder)
    return;
  // One line and no comment, as the file has always been.
  if (!host::WriteStateFile(VolumeFile(*state_folder), {},
                            {{std::string(VolumeSetting().name), std::to_string(volume)}})
           .empty())
    machine::WriteDiagnostic(err,
                             "cannot keep the volume in " + VolumeFile(*state_folder).string());
}

}  // namespace app

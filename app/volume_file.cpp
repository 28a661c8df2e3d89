// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/volume_file.hpp"

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "host/common/input_file.hpp"
#include "host/common/output_file.hpp"
#include "machine/ascii.hpp"
#include "machine/diagnostic.hpp"

namespace app {

namespace {

constexpr const char* kFileName = "volume";
constexpr std::string_view kKey = "volume";
constexpr std::uintmax_t kMaxBytes = 64;  // one short line; anything longer is not ours

}  // namespace

int ReadVolume(const std::optional<std::filesystem::path>& state_folder) {
  if (!state_folder)
    return kFullVolume;
  const std::filesystem::path file = *state_folder / kFileName;
  const host::InputFile read = host::ReadInputFile(file, kMaxBytes);
  if (read.status != host::InputFile::Status::kRead)
    return kFullVolume;
  const std::string_view line = machine::Trimmed(read.bytes);
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || machine::Trimmed(line.substr(0, eq)) != kKey)
    return kFullVolume;
  const std::string_view digits = machine::Trimmed(line.substr(eq + 1));
  int volume = 0;
  const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), volume);
  if (failure != std::errc() || end != digits.data() + digits.size() || volume < 0 ||
      volume > kFullVolume)
    return kFullVolume;
  return volume;
}

void WriteVolume(const std::optional<std::filesystem::path>& state_folder, int volume,
                 std::ostream& err) {
  if (!state_folder)
    return;
  std::error_code error;
  std::filesystem::create_directories(*state_folder, error);
  const std::filesystem::path file = *state_folder / kFileName;
  std::string reason;
  const std::unique_ptr<host::OutputFile> out = host::OutputFile::Open(file, reason);
  if (out)
    out->Stream() << kKey << " = " << volume << '\n';
  if (!out || !out->Finish())
    machine::WriteDiagnostic(err, "cannot keep the volume in " + file.string());
}

}  // namespace app

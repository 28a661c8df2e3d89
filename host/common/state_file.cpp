// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/state_file.hpp"

#include <charconv>
#include <system_error>

#include "host/common/input_file.hpp"
#include "host/common/key_value_text.hpp"
#include "host/common/output_file.hpp"

namespace host {

namespace {

constexpr std::uintmax_t kMaxStateFileBytes = 64 * 1024;

}  // namespace

StateValues ParseStateText(std::string_view text) {
  StateValues values;
  for (const KeyValueLine& line : KeyValueLines(text)) {
    if (!line.malformed)
      values[std::string(line.key)] = std::string(line.value);
  }
  return values;
}

StateValues ReadStateFile(const std::filesystem::path& file) {
  const InputFile read = ReadInputFile(file, kMaxStateFileBytes);
  if (read.status != InputFile::Status::kRead)
    return {};
  return ParseStateText(read.bytes);
}

std::string WriteStateFile(const std::filesystem::path& file, std::string_view comment,
                           const StateValues& values) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::string reason;
  const std::unique_ptr<OutputFile> out = OutputFile::Open(file, reason);
  if (!out)
    return "cannot write " + file.string() + ": it " + reason;
  out->Stream() << "# " << comment << '\n';
  for (const auto& [key, value] : values) out->Stream() << key << " = " << value << '\n';
  if (!out->Finish())
    return "cannot write " + file.string();
  return {};
}

std::optional<long> StateNumber(const StateValues& values, std::string_view key, long low,
                                long high) {
  const auto it = values.find(key);
  if (it == values.end())
    return std::nullopt;
  long number = 0;
  const char* end = it->second.data() + it->second.size();
  const auto [stop, failure] = std::from_chars(it->second.data(), end, number);
  if (it->second.empty() || failure != std::errc() || stop != end || number < low || number > high)
    return std::nullopt;
  return number;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/state_file.hpp"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/common/key_value_text.hpp"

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
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return {};
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxStateFileBytes)
    return {};
  std::ifstream in(file, std::ios::binary);
  std::string text;
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return ParseStateText(text);
}

std::string WriteStateFile(const std::filesystem::path& file, std::string_view comment,
                           const StateValues& values) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::filesystem::path temporary =
      file.string() + ".new" + std::to_string(static_cast<long>(::getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "# " << comment << '\n';
    for (const auto& [key, value] : values) out << key << " = " << value << '\n';
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return "cannot write " + file.string();
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return "cannot write " + file.string();
  }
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

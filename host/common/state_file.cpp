// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/state_file.hpp"

#include <stdexcept>
#include <system_error>

#include "host/common/input_file.hpp"
#include "host/common/key_value_text.hpp"
#include "host/common/output_file.hpp"
#include "machine/number_text.hpp"

namespace host {

namespace {

constexpr std::uintmax_t kMaxStateFileBytes = 64 * 1024;

}  // namespace

StateValues ParseStateText(std::string_view text) {
  StateValues values;
  // Malformed lines are skipped and the rest still count. A key given twice keeps its last value:
  // `a = 1` then `a = 2` reads as 2.
  for (const KeyValueLine& line : KeyValueLines(text)) {
    if (!line.malformed)
      values[std::string(line.key)] = std::string(line.value);
  }
  return values;
}

StateFile ReadState(const std::filesystem::path& file) {
  const InputFile input = ReadInputFile(file, kMaxStateFileBytes);
  StateFile state;
  // The status is already kMissing by default, so a missing file comes back without a reason,
  // while a refused one carries it.
  if (input.status == InputFile::Status::kMissing)
    return state;
  if (input.status == InputFile::Status::kRefused) {
    state.status = StateFile::Status::kRefused;
    state.reason = input.reason;
    return state;
  }
  state.status = StateFile::Status::kRead;
  state.values = ParseStateText(input.bytes);
  return state;
}

StateValues ReadStateFile(const std::filesystem::path& file) {
  return ReadState(file).values;
}

std::string WriteStateFile(const std::filesystem::path& file, std::string_view comment,
                           const StateValues& values) {
  // The error is dropped on purpose of the call's form: without a folder the open below fails, and
  // that failure is what the caller gets to read.
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::string reason;
  const std::unique_ptr<OutputFile> out = OutputFile::Open(file, reason);
  if (!out)
    return "cannot write " + file.string() + ": it " + reason;
  if (!comment.empty())
    out->Stream() << "# " << comment << '\n';
  // The map is ordered by key, so the same values give the same lines in the same order.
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
  const auto number = machine::NumberFrom<long>(it->second);
  // A value out of range counts as absent and is not clamped: with 0 to 100, `101` gives nothing,
  // as does text that is no number.
  if (!number || *number < low || *number > high)
    return std::nullopt;
  return number;
}

std::optional<long> StateNumber(const StateValues& values, const SettingSpec& setting) {
  // The table holds its bounds as doubles and the cast drops any fraction, so this suits rows
  // whose bounds are whole.
  return StateNumber(values, setting.name, static_cast<long>(setting.low),
                     static_cast<long>(setting.high));
}

const SettingSpec& StateSetting(SettingHome home, std::string_view key) {
  const SettingSpec* setting = FindStateSetting(key, home);
  // A missing row is a mistake in the program, not in a player's file, hence an exception and not
  // an empty result.
  if (setting == nullptr)
    throw std::logic_error("no state setting " + std::string(key));
  return *setting;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/replay_file.hpp"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "host/common/input_file.hpp"
#include "machine/ascii.hpp"
#include "machine/number_text.hpp"

namespace host {

namespace {

// Reads and writes recorded sessions as lines of text. ReadReplayFile goes through
// TryReadReplayFile, which takes the file's bytes up to a limit, to TryParseReplay, which splits
// each line into words and checks them. Failures travel back as ReplayRead values; only
// ParseReplay and ReadReplayFile turn them into exceptions. Writing puts the header before the
// events, because the parser refuses anything ahead of the seed. The words are views into the
// line, so they hold only until the next line is read.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end > at)
      words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  // A text that is no number sets `value` to zero rather than leaving it as it was.
  const auto number = machine::NumberFrom<Number>(text);
  value = number.value_or(Number{});
  return number.has_value();
}

ReplayRead Failed(std::string_view source, std::size_t line, std::string_view what) {
  return {std::nullopt,
          std::string(source) + ":" + std::to_string(line) + ": " + std::string(what)};
}

}  // namespace

// Stops at the first bad line and returns its message without a replay. After the seed, the speed
// and level lines may stand in either order, even among the events.
ReplayRead TryParseReplay(std::istream& in, std::string_view source) {
  Replay replay;
  bool have_seed = false, have_speed = false;
  std::string text;
  std::size_t line_number = 0;
  while (std::getline(in, text)) {
    ++line_number;
    std::string_view line = text;
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    // getline leaves the '\r' of a CRLF file, and Words would keep it in the last word, making
    // "Return\r" an unknown key.
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    // Blank and comment lines are skipped but already counted, so messages give the line an editor
    // shows.
    if (words.empty())
      continue;

    if (machine::SameIgnoringCase(words[0], "seed")) {
      if (have_seed)
        return Failed(source, line_number, "a second seed line");
      if (words.size() != 2 || !ParseNumber(words[1], replay.seed)) {
        return Failed(source, line_number, "expected \"seed N\" with N from 0 to 4294967295");
      }
      have_seed = true;
      continue;
    }
    if (!have_seed)
      return Failed(source, line_number, "the first line must be \"seed N\"");
    if (machine::SameIgnoringCase(words[0], "speed")) {
      if (have_speed)
        return Failed(source, line_number, "a second speed line");
      // The word count is tested first, because words[1] exists only when there are two.
      const std::optional<int> speed = words.size() == 2 ? ParseSpeed(words[1]) : std::nullopt;
      if (!speed)
        return Failed(source, line_number,
                      "expected \"speed N\" with N from 50 to 100 in steps of 10");
      replay.speed = *speed;
      have_speed = true;
      continue;
    }
    if (machine::SameIgnoringCase(words[0], "level")) {
      // The level itself marks that the line was seen: a valid one is at least 1, so 0 means none
      // yet.
      if (replay.menu_level != 0)
        return Failed(source, line_number, "a second level line");
      // ParseNumber has to come before the range tests, which read the value it has just stored.
      if (words.size() != 2 || !ParseNumber(words[1], replay.menu_level) || replay.menu_level < 1 ||
          replay.menu_level > kMaxMenuLevel) {
        replay.menu_level = 0;
        return Failed(source, line_number,
                      "expected \"level N\" with N from 1 to " + std::to_string(kMaxMenuLevel));
      }
      continue;
    }
    if (words.size() != 3)
      return Failed(source, line_number, "expected \"RETRACE down KEY\" or \"RETRACE up KEY\"");

    ReplayEvent event;
    if (!ParseNumber(words[0], event.retrace)) {
      return Failed(source, line_number,
                    "the retrace number " + machine::Quoted(words[0]) + " is not a number");
    }
    if (event.retrace < 1)
      return Failed(source, line_number, "retrace numbers start at 1");
    if (machine::SameIgnoringCase(words[1], "down")) {
      event.down = true;
    } else if (machine::SameIgnoringCase(words[1], "up")) {
      event.down = false;
    } else {
      return Failed(source, line_number,
                    "expected \"down\" or \"up\", not " + machine::Quoted(words[1]));
    }
    const std::optional<machine::KeyId> key = machine::KeyFromName(words[2]);
    if (!key)
      return Failed(source, line_number, "unknown key " + machine::Quoted(words[2]));
    event.key = *key;
    replay.events.push_back(event);
  }
  // Reached without a seed only when the input held nothing but blanks and comments, as other
  // lines have failed above. The message then names the last line read, or 0 for empty input.
  if (!have_seed)
    return Failed(source, line_number, "no \"seed N\" line");

  // Hand-edited files may list events out of order; each still takes effect at its retrace.
  std::stable_sort(
      replay.events.begin(), replay.events.end(),
      [](const ReplayEvent& a, const ReplayEvent& b) { return a.retrace < b.retrace; });
  return {std::move(replay), {}};
}

Replay ParseReplay(std::istream& in, std::string_view source) {
  ReplayRead read = TryParseReplay(in, source);
  if (!read.replay)
    throw ReplayError(read.error);
  return std::move(*read.replay);
}

// The `true` in both early returns sets `unreadable`, which tells a file that could not be taken
// from one whose text is wrong; errors from the parser leave it false.
ReplayRead TryReadReplayFile(const std::filesystem::path& file, std::string_view source) {
  const InputFile input = ReadInputFile(file, kMaxReplayBytes);
  if (input.status == InputFile::Status::kMissing)
    return {std::nullopt, std::string(source) + ": cannot read the file", true};
  if (input.status == InputFile::Status::kRefused)
    return {std::nullopt, std::string(source) + ": the file " + input.reason, true};
  std::istringstream in(input.bytes);
  return TryParseReplay(in, source);
}

Replay ReadReplayFile(const std::filesystem::path& file, std::string_view source) {
  ReplayRead read = TryReadReplayFile(file, source);
  // Tested before the missing replay: an unreadable file has no replay either, so the other order
  // would throw the plain ReplayError and lose the difference.
  if (read.unreadable)
    throw ReplayFileError(read.error);
  if (!read.replay)
    throw ReplayError(read.error);
  return std::move(*read.replay);
}

// The seed line must stay first. Full speed and menu level 0 write no line, and the parser gives
// those same values back when the lines are absent.
void WriteReplayHeader(std::ostream& out, std::uint32_t seed, int menu_level, int speed) {
  out << "seed " << seed << '\n';
  if (speed != kFullSpeed)
    out << "speed " << speed << '\n';
  if (menu_level > 0)
    out << "level " << menu_level << '\n';
}

void WriteReplayEvent(std::ostream& out, const ReplayEvent& event) {
  const std::string_view name = machine::KeyName(event.key);
  if (name.empty())
    return;  // a key the PC keyboard does not have; the machine ignores it
  out << event.retrace << (event.down ? " down " : " up ") << name << '\n';
}

void WriteReplay(std::ostream& out, const Replay& replay) {
  WriteReplayHeader(out, replay.seed, replay.menu_level, replay.speed);
  // Events go out in the order held. The parser's sort is stable, so events of one retrace keep
  // that order when read back.
  for (const ReplayEvent& event : replay.events) WriteReplayEvent(out, event);
}

}  // namespace host

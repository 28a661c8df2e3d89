// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/race_timer.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "machine/ascii.hpp"

namespace host {

namespace {

std::string_view FileNameOf(std::string_view dos_name) {
  const std::size_t slash = dos_name.find_last_of("\\/:");
  return slash == std::string_view::npos ? dos_name : dos_name.substr(slash + 1);
}

// The whole text must be a number once outer spaces are gone: " 7 " gives 7, while "7a" and a
// blank text give nothing.
std::optional<int> NumberIn(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || stop != text.data() + text.size())
    return std::nullopt;
  return value;
}

}  // namespace

// 1330 retraces are about 1897.7 hundredths, cut to 1897 and shown as "0:18.97". The added 1e-9
// keeps a quotient that should be whole, such as 35043 retraces for 50000 hundredths, from being
// cut to one less.
std::string RaceTime(std::uint64_t retraces) {
  // Whole hundredths, cut: the time a retrace count has fully reached.
  const auto hundredths = static_cast<std::uint64_t>(
      std::floor(static_cast<double>(retraces) * 100.0 / kRetracesPerSecond + 1e-9));
  const std::uint64_t minutes = hundredths / 6000, rest = hundredths % 6000;
  char text[40];
  std::snprintf(text, sizeof text, "%llu:%02llu.%02llu", static_cast<unsigned long long>(minutes),
                static_cast<unsigned long long>(rest / 100),
                static_cast<unsigned long long>(rest % 100));
  return text;
}

// The first level only starts the clock. With level 1 begun at retrace 100 and level 2 at 1430,
// level 1 gets a split of 1330. The same number again, or a jump, adds no split, but the clock
// runs on.
void RaceTimer::LevelStarted(int level, std::uint64_t retrace) {
  if (!start_) {
    start_ = retrace;
  } else if (!finish_ && level_ != 0 && level_screen_only_ && level == level_ + 1) {
    splits_.push_back({level_, retrace - *start_});
  }
  level_ = level;
  level_screen_only_ = true;
}

void RaceTimer::Take(const machine::TextEvent& event, std::uint64_t retrace) {
  using Kind = machine::TextEvent::Kind;
  // The flag lasts for one event, so a number printed later is not taken for a level.
  const bool expected_number = expect_number_;
  expect_number_ = false;
  switch (event.kind) {
    case Kind::kCleared:
      return;  // every level clears the screen before it is drawn
    case Kind::kFileOpen: {
      const std::string_view file = FileNameOf(event.text);
      if (file.size() <= 4 || !machine::SameIgnoringCase(file.substr(file.size() - 4), ".DMP"))
        return;  // the level file, the sprites: no other screen
      if (machine::SameIgnoringCase(file, "COMPLETE.DMP") && start_ && !finish_ && level_ != 0 &&
          level_screen_only_) {
        // The last level has no next level to close it, so the picture gives its split.
        splits_.push_back({level_, retrace - *start_});
        finish_ = retrace;
      }
      level_screen_only_ = false;
      level_ = 0;
      return;
    }
    case Kind::kPrinted:
      break;
  }
  if (event.row == 1 && event.column == 1 && event.text == "LEVEL ") {
    expect_number_ = true;
    return;
  }
  if (expected_number && event.number) {
    if (const std::optional<int> level = NumberIn(event.text))
      LevelStarted(*level, retrace);
    return;
  }
  // The level's own texts: its password on the bottom rows, its gold count; anything else
  // is another screen.
  if (!event.number && event.row < 24)
    level_screen_only_ = false;
}

std::uint64_t RaceTimer::Elapsed(std::uint64_t retrace) const {
  if (!start_)
    return 0;
  const std::uint64_t end = finish_ ? *finish_ : retrace;
  // The counts are unsigned: a retrace before the start would wrap to a huge number.
  return end > *start_ ? end - *start_ : 0;
}

void WriteSplitsJson(std::ostream& out, const RaceTimer& timer, std::uint64_t retrace) {
  out << "{\n  \"splits\": [";
  const auto& splits = timer.Splits();
  for (std::size_t i = 0; i < splits.size(); ++i) {
    out << (i == 0 ? "\n" : ",\n") << "    {\"level\": " << splits[i].level
        << ", \"retraces\": " << splits[i].retraces << ", \"time\": \""
        << RaceTime(splits[i].retraces) << "\"}";
  }
  const std::uint64_t elapsed = timer.Elapsed(retrace);
  out << (splits.empty() ? "" : "\n  ")
      << "],\n  \"finished\": " << (timer.Finished() ? "true" : "false")
      << ",\n  \"retraces\": " << elapsed << ",\n  \"time\": \"" << RaceTime(elapsed) << "\"\n}\n";
}

}  // namespace host

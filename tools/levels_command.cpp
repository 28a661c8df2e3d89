// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <ostream>

#include "machine/number_text.hpp"
#include "tools/byte_file.hpp"
#include "tools/level_check.hpp"
#include "tools/level_render.hpp"
#include "tools/palette8.hpp"
#include "tools/png_image.hpp"
#include "tools/tool_error.hpp"
#include "tools/tools_main.hpp"

namespace tools {
namespace {

// Runs the `levels` subcommands: the first argument picks a handler, which gets the whole list, so
// its own operands start at index 1. Checking and drawing a level are done here, while the two
// link conversions are passed on. Wrong usage leaves as a UsageError; a returned 1 from the check
// means the file was read and has faults.
constexpr int kHighestLevel = 9999;

int ParseLevel(const std::string& text) {
  // Text that does not parse becomes 0, which the range check refuses, so "abc" and "0" end in the
  // same error.
  const int level = machine::NumberFrom<int>(text).value_or(0);
  if (level < 1 || level > kHighestLevel) {
    throw UsageError("levels show: N must be a level number from 1 to 9999, not \"" + text + "\"");
  }
  return level;
}

int Check(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2)
    throw UsageError("levels check: expected \"FILE\"");
  const Bytes file = ReadFileBytes(args[1]);
  const LevelCheckReport report = CheckLevelFile(file);
  PrintLevelReport(report, file, args[1], out);
  return report.HasFaults() ? 1 : 0;
}

int Show(const std::vector<std::string>& args, std::ostream& err) {
  std::vector<std::string> positional;
  std::filesystem::path sprites;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--sprites") {
      if (i + 1 >= args.size())
        throw UsageError("levels show: --sprites needs a folder");
      // Stepping i here keeps the folder out of the positional arguments; if the option is
      // repeated, the last folder wins.
      sprites = args[++i];
    } else if (args[i].starts_with("--")) {
      throw UsageError("levels show: unknown option \"" + args[i] + "\"");
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.size() != 3) {
    throw UsageError("levels show: expected \"FILE N OUT.png [--sprites DIR]\"");
  }
  const std::filesystem::path level_file = positional[0];
  const int level = ParseLevel(positional[1]);
  // "data/levels.txt" gives "data/../sprites"; a bare "levels.txt" has an empty parent and gives
  // "../sprites".
  if (sprites.empty())
    sprites = level_file.parent_path() / ".." / "sprites";

  const Bytes file = ReadFileBytes(level_file);
  FindLevelOrThrow(file, level);  // before the sprites: a missing level is the news
  std::vector<std::string> warnings;
  const LevelSprites images = LoadLevelSprites(sprites, level, warnings);
  const Screen screen = RenderLevel(file, level, images, warnings);
  // Loading and rendering both add warnings, so they are printed after the two, yet before the
  // write, whose failure would otherwise hide them.
  for (const std::string& w : warnings) err << "dravick2-tools: warning: " << w << '\n';
  WriteFileBytes(positional[2], EncodeIndexedPng(Screen::kWidth, Screen::kHeight, screen.pixels(),
                                                 DefaultPalette8()));
  return 0;
}

}  // namespace

int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty())
    throw UsageError("levels: expected \"check\", \"show\", \"to-link\" or \"from-link\"");
  if (args[0] == "check")
    return Check(args, out);
  if (args[0] == "show")
    return Show(args, err);
  if (args[0] == "to-link")
    return ToLinkCommand(args, out);
  if (args[0] == "from-link")
    return FromLinkCommand(args, err);
  throw UsageError("levels: unknown subcommand \"" + args[0] + "\"");
}

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tools_main.hpp"

#include <exception>

#include "tools/midi_dump.hpp"
#include "tools/tool_error.hpp"
#include "tools/version.hpp"

namespace tools {
namespace {

// Turns a command line into one call and its outcome into an exit status. ToolsMain answers help
// and version requests itself, strips the group's name and hands the remaining words to that
// group's command. Commands report failure by throwing, and the handlers at the end of ToolsMain
// turn each exception into a message on `err` and a status. This text is printed for help, for an
// empty command line and after every usage error.
constexpr const char* kUsage =
    "usage: dravick2-tools COMMAND ...\n"
    "  sprite to-spr IN.png OUT.spr        8-bit sprite from a PNG of default-palette colours\n"
    "  sprite to-png [--scale N] IN.spr OUT.png\n"
    "                                      the sprite as an indexed PNG (default palette),\n"
    "                                      each pixel N by N (default 1)\n"
    "  picture to-dmp IN.png OUT.dmp       320x200 picture of at most 256 colours\n"
    "  picture to-png [--as-shown] IN.dmp OUT.png\n"
    "                                      the stored colours, or those the game shows\n"
    "  levels check FILE                   every fault the game would trip on\n"
    "  levels show FILE N OUT.png [--sprites DIR]\n"
    "                                      level N as the game draws it\n"
    "                                      (sprites: DIR, else FILE's ../sprites)\n"
    "  levels to-link LEVELS.txt [RECORDING]\n"
    "                                      the fragment of a link holding the level file\n"
    "                                      (and the recording that clears it)\n"
    "  levels from-link LINK OUT.txt [OUT.rec]\n"
    "                                      the linked level file (and its recording)\n"
    "  midi dump FILE                      the song's events as the game reads them\n"
    "  --version                           the version of the tools\n"
    "Exit status: 0 done, 1 a file refused or a fault found, 2 a usage error.\n";

int MidiCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] != "dump")
    throw UsageError("midi: expected \"dump FILE\"");
  // Drops "dump", so MidiDumpMain sees only the words after it.
  return MidiDumpMain(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

}  // namespace

int ToolsMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    // Same text as for --help, but on `err` with status 2, since no command was given.
    err << kUsage;
    return 2;
  }
  const std::string& group = args[0];
  if (group == "--help" || group == "-h" || group == "help") {
    out << kUsage;
    return 0;
  }
  if (group == "--version") {
    out << "dravick2-tools " << Version() << '\n';
    return 0;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    if (group == "sprite")
      return SpriteCommand(rest, out, err);
    if (group == "picture")
      return PictureCommand(rest, out, err);
    if (group == "levels")
      return LevelsCommand(rest, out, err);
    if (group == "midi")
      return MidiCommand(rest, out, err);
    // Thrown inside the try block, so an unknown group gets the same message, usage text and
    // status 2 as a wrong subcommand.
    throw UsageError("unknown command \"" + group + "\"");
  } catch (const UsageError& e) {
    // UsageError and ToolError both derive from std::exception, so their handlers must stay above
    // the general one; otherwise a usage error would return 1 without the usage text.
    err << "dravick2-tools: " << e.what() << '\n' << kUsage;
    return 2;
  } catch (const ToolError& e) {
    err << "dravick2-tools: " << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    // Catches what the tools did not raise themselves, such as a standard library failure, so it
    // too ends in a message and status 1.
    err << "dravick2-tools: " << e.what() << '\n';
    return 1;
  }
}

}  // namespace tools

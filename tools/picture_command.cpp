// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "tools/byte_file.hpp"
#include "tools/picture_convert.hpp"
#include "tools/tool_error.hpp"
#include "tools/tools_main.hpp"

namespace tools {

// Runs the two picture conversions, each a single pass of read, decode, encode and write chosen by
// the first argument. Wrong usage is thrown as UsageError before a file is read, and a failed
// decode throws before the output is written. The function itself returns nothing but 0.
int PictureCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  if (args.empty())
    throw UsageError("picture: expected \"to-dmp|to-png ...\"");
  if (args[0] == "to-dmp") {
    if (args.size() != 3)
      throw UsageError("picture to-dmp: expected \"IN.png OUT.dmp\"");
    const Picture picture = PictureFromPng(DecodePng(ReadFileBytes(args[1]), args[1]), args[1]);
    WriteFileBytes(args[2], EncodeDmp(picture));
    return 0;
  }
  if (args[0] == "to-png") {
    PictureColours colours = PictureColours::kStored;
    std::vector<std::string> paths;
    // Options and paths may come in any order, since only the number of paths is checked
    // afterwards.
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--as-shown") {
        colours = PictureColours::kAsShown;
      } else if (args[i].starts_with("--")) {
        throw UsageError("picture to-png: unknown option \"" + args[i] + "\"");
      } else {
        paths.push_back(args[i]);
      }
    }
    if (paths.size() != 2)
      throw UsageError("picture to-png: expected \"[--as-shown] IN.dmp OUT.png\"");
    std::vector<std::string> warnings;
    const Picture picture = DecodeDmp(ReadFileBytes(paths[0]), paths[0], warnings);
    // Warnings do not stop the conversion or change the return value.
    for (const std::string& w : warnings) err << "dravick2-tools: warning: " << w << '\n';
    WriteFileBytes(paths[1], PictureToPng(picture, colours));
    return 0;
  }
  throw UsageError("picture: unknown subcommand \"" + args[0] + "\"");
}

}  // namespace tools

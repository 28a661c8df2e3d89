// SPDX-License-Identifier: GPL-3.0-or-later
// `levels to-link` and `levels from-link`: a level file (and the recording that cleared
// it) into a link's fragment and back, with the codec the game and the page use.
#include <ostream>
#include <sstream>

#include "host/common/level_link_zlib.hpp"
#include "host/common/replay_file.hpp"
#include "tools/byte_file.hpp"
#include "tools/level_check.hpp"
#include "tools/tool_error.hpp"
#include "tools/tools_main.hpp"

namespace tools {

namespace {

std::string AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Bytes AsBytes(const std::string& text) {
  return {text.begin(), text.end()};
}

}  // namespace

int ToLinkCommand(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 2 && args.size() != 3)
    throw UsageError("levels to-link: expected \"LEVELS.txt [RECORDING]\"");
  const Bytes levels = ReadFileBytes(args[1]);
  // A link is for playing: a file the game would trip on is not shared.
  const LevelCheckReport report = CheckLevelFile(levels);
  if (report.HasFaults()) {
    std::ostringstream faults;
    PrintLevelReport(report, levels, args[1], faults);
    throw ToolError("levels to-link: " + args[1] + " has faults; `levels check` says:\n" +
                    faults.str());
  }
  host::LinkContent content{AsText(levels), std::nullopt};
  if (args.size() == 3) {
    content.recording = AsText(ReadFileBytes(args[2]));
    std::istringstream in(*content.recording);
    try {
      host::ParseReplay(in, args[2]);
    } catch (const host::ReplayError& e) {
      throw ToolError(std::string("levels to-link: ") + e.what());
    }
  }
  std::string error;
  const std::string link = host::EncodeLink(content, error);
  if (link.empty())
    throw ToolError("levels to-link: " + error);
  out << link << '\n';
  return 0;
}

int FromLinkCommand(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 3 && args.size() != 4)
    throw UsageError("levels from-link: expected \"LINK OUT.txt [OUT.rec]\"");
  const host::LinkRead read = host::DecodeLink(args[1]);
  if (!read.ok())
    throw ToolError("levels from-link: " + read.error);
  WriteFileBytes(args[2], AsBytes(read.content.levels));
  if (args.size() == 4) {
    if (!read.content.recording) {
      err << "dravick2-tools: levels from-link: the link holds no recording; " << args[2]
          << " is written, " << args[3] << " is not\n";
      return 1;
    }
    WriteFileBytes(args[3], AsBytes(*read.content.recording));
  }
  return 0;
}

}  // namespace tools

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// The whole dravick2-tools program: `args` are the words after the program name.
// Returns the exit status: 0 done, 1 a file was refused or a fault found, 2 usage.
int ToolsMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// One group of subcommands ("sprite", "picture", "levels"): `args` are the words after
// the group's name. Throws UsageError or ToolError.
int SpriteCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int PictureCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// `levels to-link` and `levels from-link`, args[0] being the subcommand.
int ToLinkCommand(const std::vector<std::string>& args, std::ostream& out);
int FromLinkCommand(const std::vector<std::string>& args, std::ostream& err);

}  // namespace tools

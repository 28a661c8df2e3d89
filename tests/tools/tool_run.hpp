// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/tools_main.hpp"

// dravick2-tools run in the test's process: its status and what it wrote.
struct ToolRun {
  int status = 0;
  std::string out, err;
};

inline ToolRun Tools(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = tools::ToolsMain(args, out, err);
  return {status, out.str(), err.str()};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "tools/tools_main.hpp"

// Hands the arguments after the program name to ToolsMain and returns its result.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tools::ToolsMain(args, std::cout, std::cerr);
}

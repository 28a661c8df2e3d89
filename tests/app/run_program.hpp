// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"

namespace app_test {

// The program as a player starts it from `folder`, with no installed game folder to fall
// back on and its two output streams caught.
inline int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder,
                      std::ostream& out, std::ostream& err) {
  app::Environment env;
  env.working_directory = folder;
  env.installed_data = folder / "not-installed";
  env.out = &out;
  env.err = &err;
  return app::Main(args, env);
}

}  // namespace app_test

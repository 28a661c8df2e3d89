// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_folder.hpp"
#include "app/program.hpp"
#include "tests/support/test_machine.hpp"

namespace app_test {

// The program as a player starts it from `folder`, with no installed game folder to fall
// back on and its two output streams caught.
inline int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& folder,
                      std::ostream& out, std::ostream& err,
                      std::optional<std::filesystem::path> settings_file = std::nullopt,
                      std::optional<std::filesystem::path> state_folder = std::nullopt) {
  app::Environment env;
  env.working_directory = folder;
  env.installed_data = folder / "not-installed";
  env.settings_file = std::move(settings_file);
  env.state_folder = std::move(state_folder);
  env.out = &out;
  env.err = &err;
  return app::Main(args, env);
}

// The program run from a folder of its own with the game the build made (bare folders
// when there is none), its output caught.
struct Program {
  testing_support::TempFolder work;
  std::ostringstream out, err;
  std::filesystem::path data;
  std::optional<std::filesystem::path> settings_file;
  std::optional<std::filesystem::path> state_folder;  // none: the run keeps nothing

  Program() {
    data = std::filesystem::path(D2_BINARY_DIR) / "data";
    if (!app::HoldsGame(data)) {
      data = work.path() / "game";
      for (const char* name : {"screen", "sprites", "levels", "music"}) {
        std::filesystem::create_directories(data / name);
      }
    }
  }

  int Run(std::vector<std::string> args) {
    return RunProgram(args, work.path(), out, err, settings_file, state_folder);
  }
};

}  // namespace app_test

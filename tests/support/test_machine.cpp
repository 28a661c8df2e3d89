// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_machine.hpp"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

namespace testing_support {

// Gives tests a folder of their own and a machine whose console and diagnostics go to captured
// streams. The process id keeps test programs running side by side apart, and the atomic counter
// separates folders within one program.
TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("d2test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // An earlier process with the same id may have left files behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::filesystem::path& relative, const std::string& bytes) const {
  const auto full = path_ / relative;
  std::filesystem::create_directories(full.parent_path());
  // The temporary stream closes at the end of this statement, so the file can be read once Write
  // returns.
  std::ofstream(full, std::ios::binary) << bytes;
}

TestMachine::TestMachine(machine::MachineConfig config) {
  // These settings replace whatever the caller put there, and must be made before the config is
  // moved into the machine.
  config.console = &console;
  config.diagnostics = &diagnostics;
  config.fatal_error_waits_for_key = false;
  m = std::make_unique<machine::Machine>(host, std::move(config));
}

}  // namespace testing_support

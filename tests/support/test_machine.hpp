// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "host/headless/headless_host.hpp"
#include "machine/machine.hpp"

namespace testing_support {

// A temporary folder removed again when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to the file at `relative` (folders are created).
  void Write(const std::filesystem::path& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// A fresh PC on the headless host, with its console and stderr captured.
struct TestMachine {
  explicit TestMachine(machine::MachineConfig config = {});
  host::HeadlessHost host;
  std::ostringstream console, diagnostics;
  std::unique_ptr<machine::Machine> m;
};

}  // namespace testing_support

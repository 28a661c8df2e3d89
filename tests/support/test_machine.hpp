// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

#include "host/headless/headless_host.hpp"
#include "machine/machine.hpp"
#include "rig/headless_run.hpp"
#include "rig/temp_folder.hpp"

namespace testing_support {

// A temporary folder removed again when the test ends.
using TempFolder = rig::TempFolder;

// The host a TestMachine owns, made before the machine that uses it.
struct OwnHeadlessHost {
  host::HeadlessHost host;
};

// A fresh PC on the headless host, with its console and stderr captured.
struct TestMachine : OwnHeadlessHost, rig::HeadlessMachine {
  explicit TestMachine(machine::MachineConfig config = {})
      : rig::HeadlessMachine(host, std::move(config)) {}
};

}  // namespace testing_support

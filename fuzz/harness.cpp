// SPDX-License-Identifier: GPL-3.0-or-later
// The libFuzzer entry of one harness; D2_FUZZ_TARGET names its body in fuzz_targets.
#include <cstddef>
#include <cstdint>

#include "fuzz/targets/fuzz_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One workspace for the whole process; every input writes its files afresh.
  static const fuzz_targets::Workspace workspace;
  fuzz_targets::D2_FUZZ_TARGET(workspace, fuzz_targets::Input(data, size));
  return 0;
}

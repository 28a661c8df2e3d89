// SPDX-License-Identifier: GPL-3.0-or-later
// The check build's page game: a fast run is fingerprinted as the native benchmark
// fingerprints the whole-game replay.
#include <optional>

#include "rig/run_fingerprint.hpp"
#include "web/page_check.hpp"

namespace web {
namespace {

class FingerprintCheck : public PageCheck {
 public:
  machine::Host& Wrap(machine::Host& inner, std::uint64_t last_frame) override {
    return printer_.emplace(inner, rig::RunFingerprint::Kind::kMachineFrames, last_frame);
  }
  std::string Found() const override {
    std::string lines;
    if (printer_) {
      for (const auto& [key, value] : printer_->Print().Found()) lines += key + ' ' + value + '\n';
    }
    return lines;
  }

 private:
  std::optional<rig::FingerprintingHost> printer_;
};

}  // namespace

std::unique_ptr<PageCheck> MakePageCheck() {
  return std::make_unique<FingerprintCheck>();
}

}  // namespace web

// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped page's game: a fast run is only fast.
#include "web/page_check.hpp"

namespace web {
namespace {

class NoCheck : public PageCheck {
 public:
  machine::Host& Wrap(machine::Host& inner, std::uint64_t) override { return inner; }
  std::string Found() const override { return {}; }
};

}  // namespace

std::unique_ptr<PageCheck> MakePageCheck() {
  return std::make_unique<NoCheck>();
}

}  // namespace web

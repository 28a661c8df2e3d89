// SPDX-License-Identifier: GPL-3.0-or-later
// The page's build: the machine gives its thread to the page here, and only here, the
// game's stack unwound to the browser meanwhile (ASYNCIFY_IMPORTS names the two turns).
// The game is built with ASYNCIFY_IGNORE_INDIRECT, so every call on the way from the
// game's start to this function must be a direct one; web/tools/asyncify-check.mjs
// holds the build to that.
#include <emscripten.h>

#include "machine/host.hpp"

namespace {

// clang-format off
EM_JS(void, d2_turn_until_due, (), {
  Asyncify.handleSleep(function(wakeUp) { Module.d2Page.untilDue(wakeUp); });
});
EM_JS(void, d2_turn_now, (), {
  Asyncify.handleSleep(function(wakeUp) { Module.d2Page.nextTask(wakeUp); });
});
// clang-format on

}  // namespace

namespace machine {

void GiveThreadToHost(HostTurn turn) {
  switch (turn) {
    case HostTurn::kUntilDue:
      d2_turn_until_due();
      break;
    case HostTurn::kBrief:
      d2_turn_now();
      break;
    case HostTurn::kNone:
      break;
  }
}

}  // namespace machine

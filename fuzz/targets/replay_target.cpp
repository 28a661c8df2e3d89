// SPDX-License-Identifier: GPL-3.0-or-later
#include <sstream>
#include <string>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/game_parts.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/retrace.hpp"
#include "host/common/replay_host.hpp"

namespace fuzz_targets {

namespace {
constexpr std::uint64_t kReplayRetraces = 300;
}

Outcome RunReplayInput(const Workspace& workspace, Input input) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(input.data()), input.size()));
  host::Replay replay;
  try {
    replay = host::ParseReplay(text, "fuzz.rec");
  } catch (const host::ReplayError& error) {
    Outcome refused;  // the program ends before the game with status 2
    refused.status = 2;
    refused.ended = true;
    refused.diagnostics = error.what();
    return refused;
  }
  // What --record writes, --replay reads back the same.
  std::ostringstream written;
  host::WriteReplay(written, replay);
  std::istringstream again(written.str());
  if (!(host::ParseReplay(again, "written.rec") == replay))
    Disagree("a replay written by WriteReplay reads back otherwise");

  // The keys reach a machine that reads them as play does.
  InputMachine machine(workspace, kReplayRetraces, {}, [&](machine::Host& inner) {
    return std::make_unique<host::ReplayHost>(inner, std::move(replay));
  });
  return machine.Run([](machine::Machine& m) {
    for (;;) {
      for (int i = 0; i < 6; ++i) m.keyboard().PollKey();
      m.In(0x60);
      gfx::WaitRetrace(m);
    }
  });
}

}  // namespace fuzz_targets

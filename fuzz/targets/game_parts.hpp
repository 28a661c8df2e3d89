// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "fuzz/targets/fuzz_targets.hpp"
#include "gfx/sprites.hpp"
#include "play/play_state.hpp"

namespace fuzz_targets {

// 8x8 images of one colour each, in every slot the game draws from.
const gfx::SpriteBanks& FixedSprites();

// What a level start left behind.
struct LevelRun {
  Outcome outcome;
  play::PlayState state;  // as it stood when the run ended
};

// Starts level `level` of the level file in the workspace as the menu's "1" does, on a
// fresh game, and plays for up to `frame_limit` retraces with arrow keys drawn from
// `keys_seed` (none when `with_keys` is false). With `into_next_levels`, a cleared level
// leads into the next one as in the game.
LevelRun StartLevel(const Workspace& workspace, int level, std::uint64_t frame_limit,
                    bool with_keys, std::uint8_t keys_seed, bool into_next_levels);

// Stops the process with a message: an oracle of a harness found two readers disagreeing.
[[noreturn]] void Disagree(const std::string& what);

}  // namespace fuzz_targets

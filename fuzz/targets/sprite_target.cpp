// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/sprites.hpp"

namespace fuzz_targets {

Outcome RunSpriteInput(const Workspace& workspace, Input input) {
  workspace.WriteGameFile("sprites/Fuzz.spr", input);
  InputMachine machine(workspace, 16);
  return machine.Run([](machine::Machine& m) {
    m.display().SetMode(machine::VideoMode::k320x200x256);
    std::array<std::uint8_t, gfx::kSpriteSlotBytes> slot{};
    gfx::LoadOneSprite(m, ".\\sprites\\Fuzz.spr", slot);
    // The game puts its images at cell positions; the first cell and the last one.
    m.display().PutImage(0, 0, slot);
    m.display().PutImage(312, 192, slot);
  });
}

}  // namespace fuzz_targets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "gfx/palette.hpp"
#include "gfx/picture.hpp"

namespace fuzz_targets {

Outcome RunPictureInput(const Workspace& workspace, Input input) {
  workspace.WriteGameFile("screen/Fuzz.dmp", input);
  InputMachine machine(workspace, 100);
  return machine.Run([](machine::Machine& m) {
    m.display().SetMode(machine::VideoMode::k320x200x256);
    gfx::PaletteStore store;
    // As the story shows its picture: drawn while black, then faded in by the caller.
    gfx::ShowPicture(m, store, ".\\screen\\Fuzz.dmp", 0);
    gfx::FadeIn(m, store);
  });
}

}  // namespace fuzz_targets

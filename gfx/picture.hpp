// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "gfx/palette.hpp"

namespace machine {
class Machine;
}

namespace gfx {

// Puts a 320x200 picture file (".dmp") on the screen while the DAC is black and loads
// its colours into the working palette. With `fade_flag` exactly 1 the picture is
// faded in, held for 46 retraces and faded out; with any other value it waits, still
// black, for the caller's FadeIn. A file without "DM" ends the program.
void ShowPicture(machine::Machine& m, PaletteStore& store, std::string_view file_name,
                 float fade_flag);

}  // namespace gfx

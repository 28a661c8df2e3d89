// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

#include "app/environment.hpp"
#include "app/options.hpp"

namespace app {

// The whole program: the settings file, the command line, then the game. `args` are the
// arguments after the program's name. Returns the exit status: the game's, 2 for a
// command line that was not understood.
int Main(std::span<const std::string> args, const Environment& env);

// Runs the game as `options` ask, on the headless host or in the window.
int RunGame(const Options& options, const Environment& env);

}  // namespace app

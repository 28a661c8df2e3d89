// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace host {

// The video drivers worth trying when the player named none: those of the displays the
// environment names. SDL would otherwise fall back to its offscreen driver, and the game
// would run with a window nobody can see or type into. Empty when there is none.
std::string VisibleVideoDrivers();

// Why the window cannot open, in the words of the displays the environment names.
std::string NoDisplayMessage();

// Looked at before a window's run opens any of its files, so that a run that cannot show
// its window refuses to start rather than leave its outputs empty: the message when no
// display is named, or when the only one named is an X display that does not answer.
// Empty when the window may open (or the player chose SDL's driver himself).
std::string WhyNoDisplay();

}  // namespace host

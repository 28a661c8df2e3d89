// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace host::display_system {

// What SdlDisplay (sdl_display.cpp) asks of the desktop it runs on, written once for X11
// and Wayland (display_system.cpp, with XConnection and WhyNoDisplay) and once for
// Windows (windows/display_system.cpp).

// The video drivers worth trying, as SDL_HINT_VIDEODRIVER takes them ("" for SDL's own
// choice); none when no display anyone can see is named.
std::optional<std::string> DriversToTry();
// Why the video did not start, in the player's words, when the player chose no driver.
std::string NoVideoMessage();

}  // namespace host::display_system

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace machine {

// Thrown by EndProgram and FatalError; unwinds every screen back to main(), which
// returns `status`. Deliberately not a std::exception, so no handler swallows it.
struct ProgramEnd {
  int status = 0;
};

}  // namespace machine

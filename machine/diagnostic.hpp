// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string_view>

namespace machine {

// What stands before every line the program writes on standard error.
inline constexpr std::string_view kDiagnosticPrefix = "dravick2: ";

// Writes "dravick2: LINE" and a line end to `out` as one piece and flushes it, so that
// the lines of the host's threads never mix. Control characters in LINE (from a file
// name, say) are shown escaped (ShownText): one line stays one line, and a name cannot
// drive the terminal.
void WriteDiagnostic(std::ostream& out, std::string_view line);

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/diagnostic.hpp"

#include "machine/shown_text.hpp"

#include <ostream>
#include <string>

namespace machine {

// Builds the whole line in a string first, so that the stream gets a single insertion before the
// flush.
void WriteDiagnostic(std::ostream& out, std::string_view line) {
  std::string text(kDiagnosticPrefix);
  text.append(ShownText(line)).append(1, '\n');
  out << text << std::flush;
}

}  // namespace machine

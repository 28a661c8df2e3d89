// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace machine {

// `text` (a file name, say) as it may go into a line on the terminal: every control
// character (below 0x20, 0x7F, and the C1 controls U+0080..U+009F as UTF-8 writes them)
// shown as \xNN, so that a name can neither move the cursor, change colours nor break
// the line. Bytes that are not UTF-8 (a name in Latin-1, a cut sequence) are shown as
// \xNN too. Everything else, other UTF-8 included, stays as it is.
std::string ShownText(std::string_view text);

}  // namespace machine

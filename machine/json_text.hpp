// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace machine {

// `text` as a JSON string, quotes included. UTF-8 passes through as it is; the quote, the
// backslash, the control characters and DEL are escaped; a byte that is not part of valid
// UTF-8 (a level file's code page 437, say) becomes U+FFFD, so that whatever `text`
// holds, the result is valid JSON in valid UTF-8.
std::string JsonString(std::string_view text);
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace machine

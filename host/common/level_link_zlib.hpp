// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "host/common/level_link.hpp"

namespace host {

// The whole link with zlib doing the (de)compression, for the desktop programs.
// Returns the link's text, or an empty one with `error` set.
std::string EncodeLink(const LinkContent& content, std::string& error);
// Reads a whole address, "#fragment" or the bare fragment; inflates at most
// kMaxLinkPayloadBytes, so a small link that would inflate to far more is refused.
LinkRead DecodeLink(std::string_view text);

}  // namespace host

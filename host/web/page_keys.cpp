// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/page_keys.hpp"

#include <algorithm>

#include "host/web/code_keys.hpp"

namespace host::web {

// Filters the page's key reports through held_, the keys now down: a key enters it with its first
// key-down and leaves with its key-up, or with all the others in ReleaseAll.
std::optional<machine::HostEvent> PageKeys::Key(std::string_view code, bool down,
                                                char32_t character) {
  const std::optional<machine::KeyId> key = KeyOfCode(code);
  if (!key)
    return std::nullopt;
  // Compared by machine key, not by code, so two codes for one key count as one.
  const auto held = std::find(held_.begin(), held_.end(), *key);
  if (down) {
    if (held != held_.end())
      return std::nullopt;
    held_.push_back(*key);
    return machine::HostEvent{machine::HostEvent::Kind::KeyDown, *key, Cp437Of(character)};
  }
  if (held == held_.end())
    return std::nullopt;
  held_.erase(held);
  return machine::HostEvent{machine::HostEvent::Kind::KeyUp, *key, 0};
}

machine::HostEvent PageKeys::ReleaseAll() {
  // A late key-up of a key held before is now dropped.
  held_.clear();
  return {machine::HostEvent::Kind::ReleaseAllKeys, 0, 0};
}

}  // namespace host::web

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "machine/host.hpp"

namespace host::web {

// The keys the page reports (keyboard, touch pad, game controller), as the machine's
// key events. A key-down of a key already down is the browser's repeat: the machine
// makes its own, so that one is dropped; a key-up of a key not down is dropped too.
class PageKeys {
 public:
  // `character` is what the layout types (KeyboardEvent.key), 0 for none.
  std::optional<machine::HostEvent> Key(std::string_view code, bool down, char32_t character);
  // Every key let go (the page lost the focus or was hidden): none is held any more.
  machine::HostEvent ReleaseAll();

 private:
  std::vector<machine::KeyId> held_;
};

}  // namespace host::web

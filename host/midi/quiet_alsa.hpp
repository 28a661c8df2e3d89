// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace host::midi {

// ALSA's library prints its own complaints on stderr (no sound card, no sequencer);
// while one of these lives it is hushed, so that a failure gives the player one line,
// ours. For opening a device only: the handler is the library's, for every thread.
class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;
};

}  // namespace host::midi

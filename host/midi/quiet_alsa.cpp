// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/quiet_alsa.hpp"

#include <alsa/asoundlib.h>

namespace host::midi {

namespace {

// Replaces ALSA's error printer with a function that does nothing, and on destruction passes null,
// which restores the library's default handler.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
  snd_lib_error_set_handler(&IgnoreAlsaError);
}

QuietAlsa::~QuietAlsa() {
  snd_lib_error_set_handler(nullptr);
}

}  // namespace host::midi

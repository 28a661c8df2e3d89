// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "host/common/controls.hpp"

// The page's controls as its settings lines made them (d2_controls_new), and what those
// lines made the desktop say.
struct PageControls {
  host::Controls controls;
  std::string said;
  std::string table;
};

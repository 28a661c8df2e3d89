// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/controls.hpp"

#include <gtest/gtest.h>

namespace {

// The round trip also fails if two buttons share a name, because parsing can give back only one of
// them.
TEST(Controls, PadButtonsGoByTheirSdlNames) {
  for (std::size_t i = 0; i < host::kPadButtons; ++i) {
    const auto button = static_cast<host::PadButton>(i);
    EXPECT_EQ(host::PadButtonFromName(host::PadButtonName(button)), button);
  }
  EXPECT_EQ(host::PadButtonFromName("DPUP"), host::PadButton::kDpadUp);
  EXPECT_EQ(host::PadButtonFromName("select"), std::nullopt);
  // "NONE" unbinds a control and so parses to kNothing; a word that is no target at all gives
  // nullopt instead.
  EXPECT_EQ(host::ControlTargetFromName("NONE"), host::Controls::kNothing);
  EXPECT_EQ(host::ControlTargetFromName("pause"), host::Controls::kPause);
  EXPECT_EQ(host::ControlTargetFromName("Up"), machine::keys::kUp);
  EXPECT_EQ(host::ControlTargetFromName("nothing"), std::nullopt);
}

}  // namespace

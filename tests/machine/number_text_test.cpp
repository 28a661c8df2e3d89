// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/number_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(NumberText, TakesAllOfTheTextOrNothing) {
  using machine::NumberFrom;
  EXPECT_EQ(NumberFrom<int>("42"), 42);
  EXPECT_EQ(NumberFrom<int>("-7"), -7);
  // The base is passed separately and the digits carry no prefix; "0x10" is refused below.
  EXPECT_EQ(NumberFrom<std::uint32_t>("330", 16), 0x330u);
  EXPECT_EQ(NumberFrom<std::uint32_t>("4294967295"), 4294967295u);
  // 4294967296 is one past the largest 32-bit value and must be refused, not wrapped to 0.
  for (const char* bad : {"", " 1", "1 ", "1x", "+1", "0x10", "4294967296", "-1"})
    EXPECT_EQ(NumberFrom<std::uint32_t>(bad), std::nullopt) << bad;
  EXPECT_EQ(NumberFrom<double>("0.5"), 0.5);
  EXPECT_EQ(NumberFrom<double>(".25"), 0.25);
  EXPECT_EQ(NumberFrom<double>("1e1"), 10.0);
  // For doubles a leading minus is refused too, and 1e999 is too large for the type.
  for (const char* bad : {"", "-1", "+1", "inf", "nan", "0x1p3", "1.5 ", "1,5", "1e999"})
    EXPECT_EQ(NumberFrom<double>(bad), std::nullopt) << bad;
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_machine.hpp"

namespace testing_support {

// Runs `call`, which must stop the program as FatalError does: ProgramEnd with
// status 1 and a stderr line holding `message`.
template <typename Call>
void ExpectFatal(TestMachine& t, const std::string& message, Call call) {
  t.diagnostics.str("");
  try {
    call();
    ADD_FAILURE() << "expected the program to stop with \"" << message << "\"";
  } catch (const machine::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
    EXPECT_NE(t.diagnostics.str().find(message), std::string::npos) << t.diagnostics.str();
  }
}

inline void ExpectIllegalFunctionCall(TestMachine& t, auto call) {
  ExpectFatal(t, "Illegal function call", call);
}

}  // namespace testing_support

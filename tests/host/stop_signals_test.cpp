// SPDX-License-Identifier: GPL-3.0-or-later
// While a run lives, a reader that went away is a failed write, not the end of the
// process; the handlers before the run come back after it.
#include "host/common/stop_signals.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

TEST(StopSignals, AWriteToAClosedPipeFailsInsteadOfEndingTheProcess) {
  {
    host::StopSignals signals;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    errno = 0;
    EXPECT_EQ(::write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(ends[1]);
    EXPECT_EQ(signals.Caught(), 0);
  }
  struct sigaction now = {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace

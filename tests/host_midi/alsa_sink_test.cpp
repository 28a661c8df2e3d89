// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "host/midi/alsa_sink.hpp"

namespace {

// Holds on a machine with the ALSA sequencer and on one without (CI): neither has a
// port by this name, and all the player sees is one line.
TEST(AlsaSink, APortThatCannotBeOpenedGivesNothingAndOneLine) {
  testing::internal::CaptureStderr();
  const auto sink = host::midi::AlsaSink::Open("no port is called this 7f3a", std::cerr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(sink);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("dravick2: ", 0), 0u) << err;
}

// The names as RtMidi gives them: client, port, then the client:port numbers.
TEST(AlsaSink, TheFirstPortSkipsMidiThrough) {
  using host::midi::FirstUsefulPort;
  const std::string through = "Midi Through:Midi Through Port-0 14:0";
  const std::string synth = "FLUID Synth (1234):Synth input port (1234:0) 128:0";
  const std::string hardware = "USB Midi:USB Midi MIDI 1 20:0";
  EXPECT_EQ(FirstUsefulPort({through, synth, hardware}), 1u);
  EXPECT_EQ(FirstUsefulPort({hardware, through}), 0u);
  EXPECT_EQ(FirstUsefulPort({through, "midi through:second 14:1"}), std::nullopt);
  EXPECT_EQ(FirstUsefulPort({}), std::nullopt);
}

}  // namespace

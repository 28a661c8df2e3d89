// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <span>
#include <string>
#include <vector>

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

// However the run ends (Close, or the sink going away without it), every one of the 16
// channels hears Reset All Controllers and then All Notes Off, and nothing comes after.
TEST(AlsaSink, ClosingSendsEveryChannelResetAndAllNotesOff) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "Close" : "destroyed");
    std::vector<std::vector<std::uint8_t>> sent;
    {
      auto sink = host::midi::AlsaSink::OnWire([&](std::span<const std::uint8_t> message) {
        sent.emplace_back(message.begin(), message.end());
      });
      sink->Send({0, {0x9F, 60, 100}});  // a note on channel 16
      if (closed) {
        EXPECT_TRUE(sink->Close());
        sink->Send({0, {0x90, 64, 100}});  // too late: nothing is sent after the close
      }
    }
    ASSERT_EQ(sent.size(), 1u + 32u);
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{0x9F, 60, 100}));
    for (std::size_t channel = 0; channel < 16; ++channel) {
      const auto status = static_cast<std::uint8_t>(0xB0 | channel);
      EXPECT_EQ(sent[1 + 2 * channel], (std::vector<std::uint8_t>{status, 121, 0}));
      EXPECT_EQ(sent[2 + 2 * channel], (std::vector<std::uint8_t>{status, 123, 0}));
    }
  }
}

}  // namespace

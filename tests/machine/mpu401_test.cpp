// SPDX-License-Identifier: GPL-3.0-or-later
// The MPU-401's UART: the bytes the game writes become whole MIDI messages for the host.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_host.hpp"
#include "machine/mpu401.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds byte sequences to the MPU-401 and compares the MIDI messages that reach the host, together
// with their times. Each case holds the bytes to write and the messages expected; the test
// collects what the host's OnMidi handler receives and compares the two lists in order.
struct Sent {
  machine::MachineTime time;  // when its last byte came
  Bytes bytes;
  // EXPECT_EQ compares whole vectors of these, which needs equality of the elements.
  bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& sent, std::ostream* out) {
  *out << "{" << sent.time << ":";
  // The byte is widened to int, or the stream would print it as a character; std::dec keeps the
  // hex from spreading to later numbers.
  for (std::uint8_t b : sent.bytes) *out << " " << std::hex << int{b} << std::dec;
  *out << "}";
}

struct AssemblyCase {
  // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores.
  const char* name;
  Bytes written;  // byte i is written at machine time i
  // A system exclusive that is cut off carries the time of the byte that ended it: 0xF0 0x7E
  // followed by 0x90 is expected at time 2, when the 0x90 came.
  std::vector<Sent> expected;
};

class Mpu401Assembly : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(Mpu401Assembly, GathersWholeMessages) {
  host::HeadlessHost host;
  std::vector<Sent> sent;
  host.OnMidi([&](const machine::MidiMessage& m) { sent.push_back({m.time, m.bytes}); });
  machine::Mpu401 mpu(0x330);
  // The index doubles as the machine time, so a completed message is expected at the index of its
  // last byte: 0x90 0x3C 0x40 from the start comes at 2.
  for (std::size_t i = 0; i < GetParam().written.size(); ++i)
    mpu.WriteData(GetParam().written[i], i, host);
  EXPECT_EQ(sent, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Mpu401, Mpu401Assembly,
    ::testing::Values(
        AssemblyCase{"ChannelMessagesByTheirLength",
                     {0x90, 0x3C, 0x40, 0xC0, 0x05, 0xD0, 0x10, 0xE0, 0x00, 0x40, 0xB0, 0x07, 0x64},
                     {{2, {0x90, 0x3C, 0x40}}, {4, {0xC0, 0x05}}, {6, {0xD0, 0x10}},
                      {9, {0xE0, 0x00, 0x40}}, {12, {0xB0, 0x07, 0x64}}}},
        AssemblyCase{"RunningStatusRepeatsTheStatus",
                     {0x90, 0x3C, 0x40, 0x3E, 0x40, 0xC0, 0x05, 0x06},
                     {{2, {0x90, 0x3C, 0x40}}, {4, {0x90, 0x3E, 0x40}}, {6, {0xC0, 0x05}},
                      {7, {0xC0, 0x06}}}},
        AssemblyCase{"TheProbesClockGoesOutAlone", {0xF8}, {{0, {0xF8}}}},
        AssemblyCase{"RealTimePassesThroughAMessageAndKeepsRunningStatus",
                     {0x90, 0x3C, 0xF8, 0x40, 0xFE, 0x3E, 0x40},
                     {{2, {0xF8}}, {3, {0x90, 0x3C, 0x40}}, {4, {0xFE}}, {6, {0x90, 0x3E, 0x40}}}},
        AssemblyCase{"DataBytesWithoutAStatusAreDropped",
                     {0x3C, 0x40, 0x90, 0x3C, 0x40}, {{4, {0x90, 0x3C, 0x40}}}},
        AssemblyCase{"AStatusCutsAMessageShort", {0x90, 0x3C, 0xC0, 0x05}, {{3, {0xC0, 0x05}}}},
        AssemblyCase{"SystemExclusiveIsGatheredToItsEnd",
                     {0xF0, 0x7E, 0xF8, 0x7F, 0x09, 0x01, 0xF7},
                     {{2, {0xF8}}, {6, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}}},
        AssemblyCase{"AStatusEndsAnUnfinishedSystemExclusive",
                     {0xF0, 0x7E, 0x90, 0x3C, 0x40},
                     {{2, {0xF0, 0x7E}}, {4, {0x90, 0x3C, 0x40}}}},
        AssemblyCase{"SystemExclusiveAndCommonEndRunningStatus",
                     {0x90, 0x3C, 0x40, 0xF0, 0x01, 0xF7, 0x3C, 0x00, 0xC0, 0x05, 0xF3, 0x02, 0x06},
                     {{2, {0x90, 0x3C, 0x40}}, {5, {0xF0, 0x01, 0xF7}}, {9, {0xC0, 0x05}},
                      {11, {0xF3, 0x02}}}},
        AssemblyCase{"SystemCommonByItsType",
                     {0xF1, 0x10, 0xF2, 0x01, 0x02, 0xF6},
                     {{1, {0xF1, 0x10}}, {4, {0xF2, 0x01, 0x02}}, {5, {0xF6}}}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });
// clang-format on

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/midi/midi_byte_log.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using host::midi::MidiByteLog;

TEST(MidiByteLog, OneLinePerDataPortByteWithTheLastRetraceBegun) {
  std::ostringstream out;
  MidiByteLog log(out, "test");
  machine::MachineConfig config;
  config.midi_byte_observer = log.Observer();
  testing_support::TestMachine t(config);
  auto& m = *t.m;

  // No retrace has begun yet, so this byte is logged under number 0.
  m.Out(0x330, 0xF8);  // before the first retrace
  m.clock().AdvanceToNextRetraceStart();
  m.Out(0x330, 0x90);
  m.Out(0x331, 0x3F);  // the command port is not the data port
  m.Out(0x330, 0x0A);
  // One retrace has already begun, so eleven more make it 12, which the log shows in decimal while
  // the byte stays in two lower-case hex digits.
  for (int i = 0; i < 11; ++i) m.clock().AdvanceToNextRetraceStart();
  m.Out(0x330, 0xFF);

  EXPECT_EQ(out.str(), "0 f8\n1 90\n1 0a\n12 ff\n");
}

TEST(MidiByteLog, OpenWritesTheFileAndReportsOneLineWhenItCannot) {
  testing_support::TempFolder folder;
  {
    auto log = MidiByteLog::Open(folder.path() / "midi.log");
    ASSERT_TRUE(log);
    // The largest 64-bit number, 2^64 - 1, has to come out in full, with no sign or wrap.
    log->Write(18446744073709551615u, 0x7B);
    // The file takes its place only when closed whole.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "midi.log"));
    // Close must succeed before the read below, since until then nothing stands under the final
    // name.
    EXPECT_TRUE(log->Close());
  }
  std::ifstream in(folder.path() / "midi.log");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "18446744073709551615 7b\n");

  std::ostringstream diagnostics;
  // The parent folder was never made, so Open gives back nothing and writes its one line to the
  // stream passed in.
  EXPECT_FALSE(MidiByteLog::Open(folder.path() / "missing" / "midi.log", diagnostics));
  const std::string text = diagnostics.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

}  // namespace

/*
 * Sends the same note-on and note-off to two headless hosts: one keeps both by default, the other
 * drops them after KeepMidi(false).
 */
#include <gtest/gtest.h>

#include "host/headless/headless_host.hpp"

namespace {

TEST(HeadlessHost, KeepsTheMidiMessagesUnlessToldNotTo) {
  host::HeadlessHost kept, dropped;
  dropped.KeepMidi(false);
  for (host::HeadlessHost* h : {&kept, &dropped}) {
    h->SendMidi({100, {0x90, 60, 100}});
    h->SendMidi({200, {0x80, 60, 0}});
  }
  ASSERT_EQ(kept.Midi().size(), 2u);
  EXPECT_EQ(kept.Midi()[1].time, 200u);
  EXPECT_TRUE(dropped.Midi().empty());
}

}  // namespace

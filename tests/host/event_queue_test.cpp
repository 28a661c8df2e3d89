// SPDX-License-Identifier: GPL-3.0-or-later
// The window's events on their way to the game's thread.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/event_queue.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using machine::HostEvent;
using Kind = machine::HostEvent::Kind;

// Checks the queue that carries input events from the window's thread to the game's. Post empties
// the caller's batch and reports whether it held a quit; TakeAll appends everything gathered to
// the taker's vector and leaves the queue empty. One test follows this on a single thread, the
// other with one thread posting while another polls.
std::vector<Kind> KindsOf(const std::vector<HostEvent>& events) {
  std::vector<Kind> kinds;
  for (const HostEvent& e : events) kinds.push_back(e.kind);
  return kinds;
}

TEST(EventQueue, BatchesComeOutInTheirOrderOnceAndAQuitIsSaid) {
  host::EventQueue queue;
  std::vector<HostEvent> batch = {{Kind::KeyDown, machine::keys::kUp, 0},
                                  {Kind::KeyUp, machine::keys::kUp, 0}};
  EXPECT_FALSE(queue.Post(batch));
  EXPECT_TRUE(batch.empty());
  EXPECT_FALSE(queue.Post(batch));  // an empty pass posts nothing
  batch = {{Kind::ReleaseAllKeys, 0, 0}, {Kind::Quit, 0, 0}};
  EXPECT_TRUE(queue.Post(batch));

  std::vector<HostEvent> taken = {{Kind::KeyDown, machine::keys::kDown, 0}};  // kept
  queue.TakeAll(taken);
  EXPECT_EQ(KindsOf(taken), (std::vector{Kind::KeyDown, Kind::KeyDown, Kind::KeyUp,
                                         Kind::ReleaseAllKeys, Kind::Quit}));
  // TakeAll appends, so only a cleared vector can show that nothing is handed out twice.
  taken.clear();
  queue.TakeAll(taken);
  EXPECT_TRUE(taken.empty());
}

TEST(EventQueue, WhatOneThreadPostsTheOtherTakesWhole) {
  host::EventQueue queue;
  constexpr int kBatches = 2000;
  std::thread window([&] {
    for (int i = 0; i < kBatches; ++i) {
      std::vector<HostEvent> batch = {{Kind::KeyDown, machine::keys::kLeft, 0},
                                      {Kind::KeyUp, machine::keys::kLeft, 0}};
      queue.Post(batch);
    }
  });
  // Polls without sleeping until 4000 events are in; a lost event would keep the loop running
  // rather than fail a check.
  std::vector<HostEvent> taken;
  while (taken.size() < 2 * kBatches) queue.TakeAll(taken);
  // Joined before the ASSERT, which can return early: destroying a joinable std::thread ends the
  // program.
  window.join();
  ASSERT_EQ(taken.size(), std::size_t{2 * kBatches});
  for (std::size_t i = 0; i < taken.size(); ++i)
    EXPECT_EQ(taken[i].kind, i % 2 == 0 ? Kind::KeyDown : Kind::KeyUp) << i;
}

}  // namespace
#endif

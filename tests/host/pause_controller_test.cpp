// SPDX-License-Identifier: GPL-3.0-or-later
// The pause's rules as sequences of the window's (or the page's) events.
#include "host/common/pause_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Focus = host::PauseController::Focus;

// Runs tables of focus changes and pause requests through a PauseController and checks its state
// after each event. A step's focus goes in through Event() first, and PauseAsked() follows only if
// the step asks for a pause, so one step can stand for a key press that also brings the window
// back. The controller keeps its state through a sequence, so what a step expects depends on the
// steps before it.
struct Step {
  Focus focus;
  bool pause_asked;  // the event is the Pause key or a controller's pause button
  bool paused;       // the pause after the event
};

struct Sequence {
  std::string name;
  // Goes to the controller's constructor. With false, kAway and kBack must leave the pause as it
  // is, while the Pause key still toggles it.
  bool auto_pause;
  std::vector<Step> steps;
};

constexpr bool kPause = true, kNoPause = false;

TEST(PauseController, FollowsTheRulesOfWhichPauseEndsWhich) {
  const Sequence sequences[] = {
      {"the player's Pause toggles",
       true,
       {{Focus::kSame, kPause, true},
        {Focus::kSame, kNoPause, true},
        {Focus::kSame, kPause, false}}},
      {"going away pauses, coming back goes on",
       true,
       {{Focus::kAway, kNoPause, true},
        {Focus::kAway, kNoPause, true},
        {Focus::kBack, kNoPause, false}}},
      {"coming back never ends the player's pause",
       true,
       {{Focus::kSame, kPause, true},
        {Focus::kAway, kNoPause, true},
        {Focus::kBack, kNoPause, true},
        {Focus::kSame, kPause, false}}},
      {"the Pause key that brings the window back ends the focus's pause and no more",
       true,
       {{Focus::kAway, kNoPause, true}, {Focus::kBack, kPause, false}}},
      {"the player's Pause ends the focus's pause; coming back then changes nothing",
       true,
       {{Focus::kAway, kNoPause, true},
        {Focus::kSame, kPause, false},
        {Focus::kBack, kNoPause, false}}},
      {"the Pause key that brings back a running window pauses it",
       true,
       {{Focus::kBack, kNoPause, false}, {Focus::kBack, kPause, true}}},
      {"the player's pause after the focus's ends at the next Pause",
       true,
       {{Focus::kAway, kNoPause, true},
        {Focus::kBack, kNoPause, false},
        {Focus::kSame, kPause, true},
        {Focus::kAway, kNoPause, true},
        {Focus::kBack, kNoPause, true},
        {Focus::kSame, kPause, false}}},
      {"auto-pause = no: the focus changes nothing",
       false,
       {{Focus::kAway, kNoPause, false},
        {Focus::kBack, kNoPause, false},
        {Focus::kAway, kPause, true},
        {Focus::kBack, kPause, false}}},
  };
  for (const Sequence& sequence : sequences) {
    // A new controller for each sequence, so that no pause carries over into the next.
    host::PauseController pause(sequence.auto_pause);
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      // Taken before both calls, because the step is judged by its net change.
      const bool before = pause.Paused();
      bool changed = pause.Event(step.focus);
      // The two results are combined as an exclusive or: a change by Event() that PauseAsked()
      // undoes counts as no change, just as comparing the pause before and after would say.
      if (step.pause_asked)
        changed = pause.PauseAsked() != changed;
      EXPECT_EQ(pause.Paused(), step.paused) << sequence.name << ", event " << i + 1;
      // The window applies the pause (the clock, the sound, the picture) when told it changed.
      EXPECT_EQ(changed, before != pause.Paused()) << sequence.name << ", event " << i + 1;
    }
  }
}

}  // namespace

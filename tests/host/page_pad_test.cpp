// SPDX-License-Identifier: GPL-3.0-or-later
// The page's game controllers (the Gamepad API's standard layout) as PC keys, through
// the same controls as the window's.
#include <gtest/gtest.h>

#include <vector>

#include "host/web/page_pad.hpp"

namespace {

namespace keys = machine::keys;
using host::HostAction;
using host::web::PadReading;
using host::web::PagePad;
using Kind = machine::HostEvent::Kind;

constexpr std::uint32_t Button(int index) {
  return 1u << index;
}
constexpr int kA = 0, kB = 1, kX = 2, kStart = 9, kDpadUp = 12, kDpadRight = 15;

struct Step {
  PadReading reading;
  std::vector<machine::HostEvent> events;
};

std::vector<machine::HostEvent> Down(machine::KeyId key) {
  return {{Kind::KeyDown, key, 0}};
}
std::vector<machine::HostEvent> Up(machine::KeyId key) {
  return {{Kind::KeyUp, key, 0}};
}

bool Same(const std::vector<machine::HostEvent>& a, const std::vector<machine::HostEvent>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].key != b[i].key)
      return false;
  }
  return true;
}

TEST(PagePad, ButtonsAndTheStickAreTheWindowsKeys) {
  const host::Controls controls;
  const std::vector<Step> steps = {
      {{Button(kA), 0, 0}, Down(keys::k1)},
      {{0, 0, 0}, Up(keys::k1)},
      {{Button(kB), 0, 0}, Down(keys::kEscape)},
      {{Button(kX), 0, 0}, {{Kind::KeyUp, keys::kEscape, 0}, {Kind::KeyDown, keys::kReturn, 0}}},
      {{0, 0, 0}, Up(keys::kReturn)},
      {{Button(kDpadRight), 0, 0}, Down(keys::kRight)},
      {{0, 0, 0}, Up(keys::kRight)},
      // The stick's y leans down. (Its thresholds, and a key held by the d-pad and the
      // stick at once, are the shared rules of tests/host/pad_keys_test.cpp.)
      {{0, 0, -0.6}, Down(keys::kUp)},
      {{0, 0, 0}, Up(keys::kUp)},
      {{0, 0.6, 0.6}, {{Kind::KeyDown, keys::kRight, 0}, {Kind::KeyDown, keys::kDown, 0}}},
      {{0, 0, 0}, {{Kind::KeyUp, keys::kRight, 0}, {Kind::KeyUp, keys::kDown, 0}}},
      {{Button(kDpadUp), -0.7, 0},
       {{Kind::KeyDown, keys::kUp, 0}, {Kind::KeyDown, keys::kLeft, 0}}},
      {{0, 0, 0}, {{Kind::KeyUp, keys::kUp, 0}, {Kind::KeyUp, keys::kLeft, 0}}},
  };
  PagePad pad;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    std::vector<machine::HostEvent> out;
    EXPECT_TRUE(pad.Read(controls, steps[i].reading, false, out).empty()) << "step " << i;
    EXPECT_TRUE(Same(out, steps[i].events)) << "step " << i << ": " << out.size() << " events";
  }
}

TEST(PagePad, StartAsksForThePauseAndWhatIsLetGoInAPauseGoesUp) {
  const host::Controls controls;
  PagePad pad;
  std::vector<machine::HostEvent> out;
  pad.Read(controls, {0, 0.9, 0}, false, out);  // the stick held right
  ASSERT_TRUE(Same(out, Down(keys::kRight)));
  out.clear();
  EXPECT_EQ(pad.Read(controls, {Button(kStart), 0.9, 0}, false, out),
            std::vector<HostAction>{HostAction::kTogglePause});
  EXPECT_TRUE(out.empty());
  // In the pause the stick is let go, and A pressed: the arrow goes up, A presses nothing.
  pad.Read(controls, {Button(kA), 0, 0}, /*paused=*/true, out);
  EXPECT_TRUE(Same(out, Up(keys::kRight)));
  out.clear();
  pad.Read(controls, {0, 0, 0}, false, out);
  EXPECT_TRUE(out.empty());  // A went down in the pause: its letting go is nobody's
}

TEST(PagePad, AButtonMappedToNothingPressesNothingAndLetGoEndsEveryHold) {
  host::Controls controls;
  controls.pad[static_cast<std::size_t>(host::PadButton::kX)] = host::Controls::kNothing;
  PagePad pad;
  std::vector<machine::HostEvent> out;
  pad.Read(controls, {Button(kX) | Button(kA), 0, 0.8}, false, out);
  EXPECT_TRUE(Same(out, {{Kind::KeyDown, keys::k1, 0}, {Kind::KeyDown, keys::kDown, 0}}));
  out.clear();
  pad.LetGo(out);
  EXPECT_EQ(out.size(), 2u);
  out.clear();
  pad.Read(controls, {Button(kA), 0, 0}, false, out);  // still held after the controller came back
  EXPECT_TRUE(Same(out, Down(keys::k1)));
}

}  // namespace

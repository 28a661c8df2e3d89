// SPDX-License-Identifier: GPL-3.0-or-later
// The game controllers' rules that the window's pads and the page's share: a button's
// key or action, the stick's two thresholds, a key held by several, the pause, let-go.
// (How the page's readings become these calls is tests/host/page_pad_test.cpp's.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/common/pad_keys.hpp"

namespace {

namespace keys = machine::keys;
using host::HostAction;
using host::PadButton;
using host::PadKeys;
using machine::HostEvent;
using Kind = HostEvent::Kind;

// Runs one long script of button, stick and let-go calls against a single PadKeys and checks the
// key events and host action of each step. PadKeys remembers which pad's controls hold which key,
// so steps build on the ones before them and their order matters. A key goes down with its first
// holder and up with its last, and a pause blocks presses but not the release of keys held before
// it. The loop at the end turns each Step into the matching call.
constexpr double kPress = PadKeys::kStickPress, kRelease = PadKeys::kStickRelease;
// Small enough to stand just short of a threshold. A press counts from kPress itself, while a
// release needs a lean below kRelease, so exactly kRelease still holds.
constexpr double kJust = 1e-6;

// One call with the result expected of it. The fields are filled by position, and those a step
// leaves out keep their defaults: no events and kNone.
struct Step {
  enum class Call { kDown, kUp, kStickX, kStickY, kLetGo };
  const char* what;
  Call call;
  int pad = 0;
  PadButton button = PadButton::kA;  // kDown, kUp
  // Negative is left or up, positive is right or down.
  double lean = 0;                   // kStickX, kStickY
  bool paused = false;
  std::vector<HostEvent> events = {};
  HostAction action = HostAction::kNone;  // what kDown asks for
};
using Call = Step::Call;

HostEvent Down(machine::KeyId key) {
  return {Kind::KeyDown, key, 0};
}
HostEvent Up(machine::KeyId key) {
  return {Kind::KeyUp, key, 0};
}

// Renders both sides of the comparison, so a failure is readable; the character is left out and so
// is not compared.
std::string Shown(const std::vector<HostEvent>& events) {
  std::string text;
  for (const HostEvent& event : events)
    text += (event.kind == Kind::KeyDown ? "down " : "up ") + std::to_string(event.key) + "; ";
  return text;
}

TEST(PadKeys, FollowsTheControllersRulesStepByStep) {
  host::Controls controls;  // A is 1, B Escape, Start the pause, the d-pad the arrows
  controls.pad[static_cast<std::size_t>(PadButton::kX)] = host::Controls::kNothing;
  controls.pad[static_cast<std::size_t>(PadButton::kY)] = host::Controls::kPause;
  controls.actions.Bind(HostAction::kScreenshot, {*host::ParseActionBinding("pad-back")});

  // Down shows the sharing: pad 0's stick presses it, pad 1's d-pad joins without an event, the
  // stick's return to 0 is silent too, and the key-up comes with pad 1's release.
  const std::vector<Step> steps = {
      {"a button presses its key", Call::kDown, 0, PadButton::kA, 0, false, {Down(keys::k1)}},
      {"pressed again, nothing more", Call::kDown, 0, PadButton::kA, 0, false, {}},
      {"and lets it go", Call::kUp, 0, PadButton::kA, 0, false, {Up(keys::k1)}},
      {"a button never pressed lets nothing go", Call::kUp, 0, PadButton::kB},
      {"Start asks for the pause",
       Call::kDown,
       0,
       PadButton::kStart,
       0,
       false,
       {},
       HostAction::kTogglePause},
      {"so does a button mapped to it",
       Call::kDown,
       0,
       PadButton::kY,
       0,
       false,
       {},
       HostAction::kTogglePause},
      {"a button bound to an action asks for it",
       Call::kDown,
       0,
       PadButton::kBack,
       0,
       false,
       {},
       HostAction::kScreenshot},
      {"a button mapped to nothing presses nothing", Call::kDown, 0, PadButton::kX},
      {"the stick just short of pressing", Call::kStickX, 0, {}, kPress - kJust},
      {"the stick at the press", Call::kStickX, 0, {}, kPress, false, {Down(keys::kRight)}},
      {"back to the release, still held", Call::kStickX, 0, {}, kRelease},
      {"under it, let go", Call::kStickX, 0, {}, kRelease - kJust, false, {Up(keys::kRight)}},
      {"leaning up", Call::kStickY, 0, {}, -kPress, false, {Down(keys::kUp)}},
      {"thrown down: up goes first",
       Call::kStickY,
       0,
       {},
       kPress,
       false,
       {Up(keys::kUp), Down(keys::kDown)}},
      {"the other pad's d-pad holds Down too", Call::kDown, 1, PadButton::kDpadDown},
      {"the stick lets go, pad 1 still holds", Call::kStickY, 0, {}, 0},
      {"the last holder lets go", Call::kUp, 1, PadButton::kDpadDown, 0, false, {Up(keys::kDown)}},
      {"in the pause a button presses nothing", Call::kDown, 0, PadButton::kB, 0, true},
      {"nor does the stick", Call::kStickX, 0, {}, -1, true},
      {"its letting go is nobody's", Call::kUp, 0, PadButton::kB},
      {"held before the pause", Call::kStickX, 0, {}, -1, false, {Down(keys::kLeft)}},
      {"let go in it still goes up", Call::kStickX, 0, {}, 0, true, {Up(keys::kLeft)}},
      {"pad 0 holds 1 and Down", Call::kDown, 0, PadButton::kA, 0, false, {Down(keys::k1)}},
      {"", Call::kStickY, 0, {}, 1, false, {Down(keys::kDown)}},
      {"pad 1 holds Escape", Call::kDown, 1, PadButton::kB, 0, false, {Down(keys::kEscape)}},
      {"pad 0 goes away: only its keys go up",
       Call::kLetGo,
       0,
       {},
       0,
       false,
       {Up(keys::k1), Up(keys::kDown)}},
      {"what it held is forgotten", Call::kUp, 0, PadButton::kA},
      {"pad 1's still goes up by itself",
       Call::kUp,
       1,
       PadButton::kB,
       0,
       false,
       {Up(keys::kEscape)}},
  };
  PadKeys pad_keys;
  for (const Step& step : steps) {
    // Starts empty for each step, so an event too many shows up at the step that made it.
    std::vector<HostEvent> out;
    HostAction action = HostAction::kNone;
    switch (step.call) {
      case Call::kDown:
        action = pad_keys.ButtonDown(controls, step.pad, step.button, step.paused, out);
        break;
      case Call::kUp:
        // Takes neither the controls nor the pause: what goes up is what the press recorded, which
        // lets a release through during a pause.
        pad_keys.ButtonUp(step.pad, step.button, out);
        break;
      case Call::kStickX:
      case Call::kStickY:
        // A throw from one end of an axis to the other is a single call, and it yields the old
        // key's up before the new key's down.
        pad_keys.Stick(step.pad, step.call == Call::kStickX ? PadKeys::Axis::kX : PadKeys::Axis::kY,
                       step.lean, step.paused, out);
        break;
      case Call::kLetGo:
        // Lets go of what this one pad holds; a key held by the other pad stays down.
        pad_keys.LetGo(step.pad, out);
        break;
    }
    EXPECT_EQ(Shown(out), Shown(step.events)) << step.what;
    EXPECT_EQ(action, step.action) << step.what;
  }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers through SDL's own virtual joystick: no device needed.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/pad_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using machine::HostEvent;
using Kind = machine::HostEvent::Kind;
namespace keys = machine::keys;

// Drives the pad input with controller events from an SDL virtual joystick and records the key
// events the game would get. A helper moves a button or stick, Pump lets SDL make events of it,
// pad_.Feed translates them, and the result lands in seen_ as kind and key, which the tests
// compare as one list. A pause request goes back into pause_, which pad_ consults, so later input
// is handled as paused. The two PadInput tests at the end need no device and hand Feed events they
// fill in themselves.
struct Seen {
  Kind kind;
  machine::KeyId key;
  friend bool operator==(const Seen&, const Seen&) = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
  *os << (s.kind == Kind::KeyDown ? "down " : "up ") << s.key;
}

// SDL's controller subsystem with one virtual controller that the test moves.
class VirtualPad : public testing::Test {
 protected:
  // The subsystem has to run before a virtual joystick can be attached.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    Attach();
  }
  // GoogleTest runs this after a failed SetUp too, so index_ tells whether there is a device to
  // detach.
  void TearDown() override {
    if (index_ >= 0)
      SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // The device gets as many axes and buttons as the controller enums have, so Button and Stick can
  // use an enum value as the joystick's index. The closing Pump delivers the arrival; without it
  // pad_ would still report no controller.
  void Attach() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);  // the test's own handle, to move it
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    Pump();
  }
  void Detach() {
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    // Keeps TearDown from detaching the device a second time.
    index_ = -1;
    Pump();
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    Pump();
  }
  void Stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    Pump();
  }
  // Lets SDL turn the joystick's state into controller events and feeds them all.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    std::vector<HostEvent> out;
    while (SDL_PollEvent(&event) != 0) {
      // The pause is asked for inside the loop, so events still queued behind the button are
      // already handled as paused.
      if (pad_.Feed(event, out) == host::PadInput::Action::kTogglePause) {
        ++pauses_;
        pause_.PauseAsked();  // as the window's host does
      }
    }
    for (const HostEvent& e : out) seen_.push_back({e.kind, e.key});
  }

  // Declared before pad_, which is built with it: members are initialised in this order.
  host::PauseController pause_{false};
  host::PadInput pad_{host::Controls{}, pause_};
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  std::vector<Seen> seen_;
  int pauses_ = 0;
};

TEST_F(VirtualPad, ButtonsAndTheStickAreTheGamesKeys) {
  EXPECT_EQ(pad_.Connected(), 1);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Button(SDL_CONTROLLER_BUTTON_B, true);
  Button(SDL_CONTROLLER_BUTTON_B, false);
  Button(SDL_CONTROLLER_BUTTON_Y, true);  // any other button: Return, for "any key"
  Button(SDL_CONTROLLER_BUTTON_Y, false);
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // The stick: far enough presses, half way back holds, the middle lets go.
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  // 12000 of 32767 is about 0.37 of the way, not yet under the release threshold, so no event
  // comes.
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 12000);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
  // The d-pad's Up while the stick holds Up: one key, up when both let go.
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  // The d-pad still holds Up, so the key-up waits for the next line.
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // straight across: Down goes, Up comes
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  const std::vector<Seen> expected = {
      {Kind::KeyDown, keys::k1},    {Kind::KeyUp, keys::k1},        {Kind::KeyDown, keys::kEscape},
      {Kind::KeyUp, keys::kEscape}, {Kind::KeyDown, keys::kReturn}, {Kind::KeyUp, keys::kReturn},
      {Kind::KeyDown, keys::kLeft}, {Kind::KeyUp, keys::kLeft},     {Kind::KeyDown, keys::kRight},
      {Kind::KeyUp, keys::kRight},  {Kind::KeyDown, keys::kUp},     {Kind::KeyUp, keys::kUp},
      {Kind::KeyDown, keys::kDown}, {Kind::KeyUp, keys::kDown},     {Kind::KeyDown, keys::kUp},
      {Kind::KeyUp, keys::kUp},
  };
  EXPECT_EQ(seen_, expected);
  EXPECT_EQ(pauses_, 0);
}

TEST_F(VirtualPad, StartPausesAndWhilePausedButtonsAndTheStickGoNowhere) {
  // Right from the d-pad and Down from the stick are held going into the pause.
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Button(SDL_CONTROLLER_BUTTON_START, true);
  Button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(pauses_, 1);
  ASSERT_TRUE(pause_.Paused());
  // Neither the press nor the release leaves a trace: a key-up is passed on just for a key whose
  // key-down was.
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  // Held from before the pause and let go during it: up, so that none stays down after.
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
  const std::vector<Seen> expected = {{Kind::KeyDown, keys::kRight},
                                      {Kind::KeyDown, keys::kDown},
                                      {Kind::KeyUp, keys::kRight},
                                      {Kind::KeyUp, keys::kDown}};
  EXPECT_EQ(seen_, expected);
}

TEST_F(VirtualPad, ControllersComeAndGoAndOneThatGoesLetsGoOfItsKeys) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  // The test has not let the button go, so the key-up of Down has to come from the controller's
  // removal.
  Detach();
  EXPECT_EQ(pad_.Connected(), 0);
  Attach();
  EXPECT_EQ(pad_.Connected(), 1);
  Button(SDL_CONTROLLER_BUTTON_B, true);
  const std::vector<Seen> expected = {
      {Kind::KeyDown, keys::kDown}, {Kind::KeyUp, keys::kDown}, {Kind::KeyDown, keys::kEscape}};
  EXPECT_EQ(seen_, expected);
}

TEST(PadInput, TheSettingsMappingDecidesWhatAButtonIs) {
  host::Controls controls;
  // pad is indexed by PadButton; a value is a key for the game, or one of kPause and kNothing.
  controls.pad[static_cast<std::size_t>(host::PadButton::kX)] = keys::k2;
  controls.pad[static_cast<std::size_t>(host::PadButton::kY)] = host::Controls::kNothing;
  controls.pad[static_cast<std::size_t>(host::PadButton::kBack)] = host::Controls::kPause;
  const host::PauseController pause(false);
  host::PadInput pad(controls, pause);
  std::vector<HostEvent> out;
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  pad.Feed(event, out);
  event.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  pad.Feed(event, out);
  event.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
  EXPECT_EQ(pad.Feed(event, out), host::PadInput::Action::kTogglePause);
  // X gives the one key event: Y maps to nothing and Back was answered with an action.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key, keys::k2);
}

TEST(PadInput, AButtonOfAHostActionAsksForItAndTheGameNeverSeesIt) {
  host::Controls controls;
  // One list can mix keys and pad buttons; the pad reacts to its pad-guide entry.
  controls.actions.Bind(host::HostAction::kScreenshot,
                        host::ParseActionBindings("F12, pad-guide").bindings);
  const host::PauseController pause(false);
  host::PadInput pad(controls, pause);
  std::vector<HostEvent> out;
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
  EXPECT_EQ(pad.Feed(event, out), host::HostAction::kScreenshot);
  event.cbutton.button = SDL_CONTROLLER_BUTTON_START;  // the pause's by default
  EXPECT_EQ(pad.Feed(event, out), host::HostAction::kTogglePause);
  // Both releases are fed as well, since a key-up without a key-down would be just as visible to
  // the game.
  event.type = SDL_CONTROLLERBUTTONUP;
  pad.Feed(event, out);
  event.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
  pad.Feed(event, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
#endif

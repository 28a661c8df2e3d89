// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's input, fed with made-up SDL events: no window is opened.
#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/input_translator.hpp"

#include <gtest/gtest.h>

#include <cstring>

// Comparisons for the expectations below; found by argument-dependent lookup.
namespace machine {
// Feeds hand-built SDL events to the SDL input translator and compares the machine events it
// appends and the host action that Feed returns. Key, text, window and quit events go in; key
// events for the game, a release of all keys or a quit come out. The translator keeps state
// between calls: a key the host took stays the host's until its key-up, and a key-down can still
// gain a character from the text after it, so a run ends with Flush before the comparison.
// Bindings and key maps come in through Controls, the pause through a PauseController.
static bool operator==(const machine::HostEvent& a, const machine::HostEvent& b) {
  return a.kind == b.kind && a.key == b.key && a.character == b.character;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the event's namespace.
// The character is printed as a number, since a value such as 0x94 is not readable as a raw byte.
static void PrintTo(const machine::HostEvent& e, std::ostream* os) {
  *os << "{kind " << int(e.kind) << ", key " << e.key << ", char " << int(e.character) << "}";
}

}  // namespace machine

namespace {

using machine::HostEvent;
using Kind = machine::HostEvent::Kind;
namespace keys = machine::keys;

// A translator follows its controller while it runs, as the pause test below relies on, so the
// controller has to outlive it; at namespace scope it does.
const host::PauseController kNeverPaused(false);

// The modifiers travel in the event itself: a test for Ctrl+M sets mod and feeds no key-down for
// Ctrl. sym is the layout's character on that key, left unknown where a test does not need it.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
              SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat;
  return event;
}

// Copies at most one byte less than the field holds; the event starts zeroed, so the text stays
// terminated even when cut.
SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// Each call starts a fresh translator with default controls and nothing held. Flush hands over a
// key-down that may still be waiting for its text, which a run ending in a key-down would
// otherwise lack.
std::vector<HostEvent> Translate(std::initializer_list<SDL_Event> events) {
  host::InputTranslator input({}, kNeverPaused);
  std::vector<HostEvent> out;
  for (const SDL_Event& e : events) input.Feed(e, out);
  input.Flush(out);
  return out;
}

TEST(InputTranslator, KeysCarryTheLayoutsCharacterInThePcsCodePage) {
  const auto out = Translate({
      Key(SDL_KEYDOWN, SDL_SCANCODE_Y), Text("z"),  // a German board: Z where US has Y
      Key(SDL_KEYUP, SDL_SCANCODE_Y),
      Key(SDL_KEYDOWN, SDL_SCANCODE_UP),  // no text: the machine's own (none)
      Key(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON), Text("\xC3\xB6"),  // ö is code page 437's 0x94
      Key(SDL_KEYDOWN, SDL_SCANCODE_E), Text("\xE2\x82\xAC"),      // € is not: the US 'e'
      Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), Key(SDL_KEYUP, SDL_SCANCODE_RETURN),
      Text("x"),  // text that follows no key-down belongs to no key
  });
  // Eleven events give seven, as a text merges into the key-down before it and the stray 'x' goes
  // nowhere. Y with "z" becomes key 0x15 with 'z'; the euro sign leaves 0, so the machine picks
  // its own character.
  const std::vector<HostEvent> expected = {
      {Kind::KeyDown, 0x15, 'z'},      {Kind::KeyUp, 0x15, 0},   {Kind::KeyDown, keys::kUp, 0},
      {Kind::KeyDown, 0x27, 0x94},     {Kind::KeyDown, 0x12, 0}, {Kind::KeyDown, keys::kReturn, 0},
      {Kind::KeyUp, keys::kReturn, 0},
  };
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, HostRepeatsAndUnknownKeysAreIgnored) {
  const auto out = Translate({
      Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT),
      Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, KMOD_NONE, 1),
      Key(SDL_KEYDOWN, SDL_SCANCODE_AUDIOPLAY),
      Key(SDL_KEYUP, SDL_SCANCODE_LEFT),
  });
  // The repeat adds no second key-down and the play key adds nothing, so one down pairs with one
  // up.
  const std::vector<HostEvent> expected = {{Kind::KeyDown, keys::kLeft, 0},
                                           {Kind::KeyUp, keys::kLeft, 0}};
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, AltEnterTogglesFullscreenAndTheGameNeverSeesTheEnter) {
  host::InputTranslator input({}, kNeverPaused);
  std::vector<HostEvent> out;
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), out),
            host::InputTranslator::Action::kNone);
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), out),
            host::InputTranslator::Action::kToggleFullscreen);
  // After this the Return key-up arrives without Alt in its modifiers, so the translator has to go
  // by the key it took, not by the modifiers of the moment.
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_LALT), out);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_RETURN), out);  // Alt let go first: still the window's
  // A plain Return reaches the game again, which shows that the key-up ended the host's hold on
  // the key.
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), out);
  input.Flush(out);
  const std::vector<HostEvent> expected = {{Kind::KeyDown, keys::kLeftAlt, 0},
                                           {Kind::KeyUp, keys::kLeftAlt, 0},
                                           {Kind::KeyDown, keys::kReturn, 0}};
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, F12TakesAScreenshotAndTheGameNeverSeesIt) {
  host::InputTranslator input({}, kNeverPaused);
  std::vector<HostEvent> out;
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F12), out),
            host::InputTranslator::Action::kScreenshot);
  // Held down, it takes no more; let go, after a lost focus too, it is still the window's.
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F12, KMOD_NONE, 1), out),
            host::InputTranslator::Action::kNone);
  // Losing the focus releases the game's keys but must not clear the note that F12 is the host's,
  // or the key-up below would reach the game without a key-down.
  input.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST), out);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_F12), out);
  input.Flush(out);
  EXPECT_EQ(out, (std::vector<HostEvent>{{Kind::ReleaseAllKeys, 0, 0}}));
}

TEST(InputTranslator, FocusLossReleasesEveryKeyAndClosingQuits) {
  const auto out = Translate({
      Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT),
      Window(SDL_WINDOWEVENT_FOCUS_LOST),
      Window(SDL_WINDOWEVENT_EXPOSED),
      SDL_Event{SDL_QUIT},
  });
  const std::vector<HostEvent> expected = {
      {Kind::KeyDown, keys::kRight, 0}, {Kind::ReleaseAllKeys, 0, 0}, {Kind::Quit, 0, 0}};
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, HotkeysAreTheHostsAndNeverReachTheGame) {
  using Action = host::InputTranslator::Action;
  host::InputTranslator input({}, kNeverPaused);
  std::vector<HostEvent> out;
  struct Case {
    SDL_Event down;
    Action action;
  };
  // M is matched by the layout's character, hence two scancodes with SDLK_m. The keypad rows leave
  // sym unknown and match by key alone, and the Shift held with equals does not stop the volume
  // action.
  const Case cases[] = {
      {Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE), Action::kTogglePause},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_LCTRL, 0, SDLK_m), Action::kToggleMute},
      // An AZERTY board: its M is where US has the semicolon.
      {Key(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON, KMOD_RCTRL, 0, SDLK_m), Action::kToggleMute},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_MINUS, KMOD_LCTRL, 0, SDLK_MINUS), Action::kVolumeDown},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_MINUS, KMOD_LCTRL), Action::kVolumeDown},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_EQUALS, KMOD_LCTRL | KMOD_LSHIFT, 0, SDLK_PLUS),
       Action::kVolumeUp},
      {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_PLUS, KMOD_LCTRL), Action::kVolumeUp},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(input.Feed(c.down, out), c.action) << c.down.key.keysym.scancode;
    // The copy keeps key and modifiers and changes just the type. The kNone below shows that the
    // action belongs to the press, not the release.
    SDL_Event up = c.down;
    up.type = SDL_KEYUP;
    EXPECT_EQ(input.Feed(up, out), Action::kNone);
  }
  // Without Ctrl, M and minus are the game's.
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_M, KMOD_NONE, 0, SDLK_m), out);
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_MINUS, KMOD_NONE, 0, SDLK_MINUS), out);
  input.Flush(out);
  // out was not cleared after the hotkeys, so finding these two events alone also proves that no
  // hotkey press or release got through. No text was fed, hence the characters of 0.
  const std::vector<HostEvent> expected = {{Kind::KeyDown, 0x32, 0}, {Kind::KeyDown, 0x0C, 0}};
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, ActionsGoWhereTheSettingsBindThemAndFreeTheirOldKeys) {
  using Action = host::InputTranslator::Action;
  host::Controls controls;
  controls.actions.Bind(Action::kScreenshot, host::ParseActionBindings("F11").bindings);
  controls.actions.Bind(Action::kToggleMute, host::ParseActionBindings("Shift+Pause").bindings);
  // An empty list takes the action's bindings away, so plain Pause no longer pauses.
  controls.actions.Bind(Action::kTogglePause, {});
  host::InputTranslator input(controls, kNeverPaused);
  std::vector<HostEvent> out;
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F11), out), Action::kScreenshot);
  input.Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST), out);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_F11), out);  // still the host's
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, KMOD_LSHIFT), out),
            Action::kToggleMute);
  // Unbound, Pause does nothing at all: the PC's Pause key never reaches the game.
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_PAUSE), out), Action::kNone);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_PAUSE), out);
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F12), out), Action::kNone);  // the game's now
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_F12), out);
  input.Flush(out);
  // F12 comes through as 0x58 because Bind moved the screenshot to F11; the release comes from the
  // lost focus.
  const std::vector<HostEvent> expected = {
      {Kind::ReleaseAllKeys, 0, 0}, {Kind::KeyDown, 0x58, 0}, {Kind::KeyUp, 0x58, 0}};
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, MappedKeysBecomeTheirPcKeysWithoutTheLayoutsCharacter) {
  host::Controls controls;
  // The index is the pressed key's machine code and the value is the key the game gets, or one of
  // kPause and kNothing.
  controls.keys[0x11] = keys::kUp;               // W
  controls.keys[0x1E] = keys::kLeft;             // A
  controls.keys[0x19] = host::Controls::kPause;  // P
  controls.keys[keys::kCapsLock] = host::Controls::kNothing;
  host::InputTranslator input(controls, kNeverPaused);
  std::vector<HostEvent> out;
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W), out);
  // The layout's 'w' must be dropped here, or the game would get an Up key that types a letter.
  input.Feed(Text("w"), out);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_W), out);
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK), out);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK), out);
  EXPECT_EQ(input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_P), out),
            host::InputTranslator::Action::kTogglePause);
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_P), out);
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_UP), out);  // the arrow itself still works
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_S), out);   // unmapped: itself, with its text
  input.Feed(Text("s"), out);
  input.Flush(out);
  const std::vector<HostEvent> expected = {{Kind::KeyDown, keys::kUp, 0},
                                           {Kind::KeyUp, keys::kUp, 0},
                                           {Kind::KeyDown, keys::kUp, 0},
                                           {Kind::KeyDown, 0x1F, 's'}};
  EXPECT_EQ(out, expected);
}

TEST(InputTranslator, WhilePausedKeysPressedGoNowhereButHeldKeysAreLetGo) {
  host::PauseController pause(false);
  host::InputTranslator input({}, pause);
  std::vector<HostEvent> out;
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT), out);
  // The same call pauses here and resumes further down, and returns true both times, so its result
  // is not the paused state.
  ASSERT_TRUE(pause.PauseAsked());  // the translator asks the controller, nothing else
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), out);
  // The key-down was delivered before the pause, so the key-up must pass, or Right would stay
  // pressed in the game.
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT), out);
  ASSERT_TRUE(pause.PauseAsked());
  // The pause is over by now, so the translator has to remember that this press was withheld
  // rather than look at the pause.
  input.Feed(Key(SDL_KEYUP, SDL_SCANCODE_LEFT), out);  // its down went nowhere
  input.Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_DOWN), out);
  input.Flush(out);
  const std::vector<HostEvent> expected = {{Kind::KeyDown, keys::kRight, 0},
                                           {Kind::KeyUp, keys::kRight, 0},
                                           {Kind::KeyDown, keys::kDown, 0}};
  EXPECT_EQ(out, expected);
}

}  // namespace
#endif

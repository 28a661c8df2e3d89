// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/host_actions.hpp"

#include <gtest/gtest.h>

namespace {

using host::HostAction;
using host::KeyPress;
namespace keys = machine::keys;

// Checks how key presses and pad buttons turn into host actions such as pause, mute or volume. The
// first test asks a default HostActions about single presses; the next two take binding text
// through the parsers and back to its written form. The last two change bindings with Bind and
// Unbind, and tie the default texts to the bindings a fresh HostActions holds. A press carries
// both a key and a character, because layouts put the same letter on different keys.
constexpr machine::KeyId kM = 0x32, kSemicolon = 0x27, kMinus = 0x0C, kEquals = 0x0D, kS = 0x1F;
constexpr machine::KeyId kF11 = 0x57, kF12 = 0x58, kKeypadMinus = 0x4A;

// The flags run ctrl, alt, shift, so Press(keys::kReturn, '\r', false, true) is Alt+Return. An
// empty key or a character of 0 leaves that half of the press out.
KeyPress Press(std::optional<machine::KeyId> key, char32_t character, bool ctrl = false,
               bool alt = false, bool shift = false) {
  return {key, character, ctrl, alt, shift};
}

TEST(HostActions, TheDefaultsAreTheKeysTheReadmeLists) {
  const host::HostActions actions;
  struct Case {
    KeyPress press;
    HostAction action;
  };
  const Case cases[] = {
      {Press(keys::kPause, 0), HostAction::kTogglePause},
      {Press(kF12, 0, true, true, true), HostAction::kScreenshot},  // whatever else is held
      {Press(keys::kReturn, '\r', false, true), HostAction::kToggleFullscreen},
      {Press(machine::kExtendedKey | 0x1C, '\r', false, true), HostAction::kToggleFullscreen},
      {Press(keys::kReturn, '\r'), HostAction::kNone},
      {Press(kM, 'm', true), HostAction::kToggleMute},
      {Press(kSemicolon, 'm', true), HostAction::kToggleMute},  // AZERTY's M
      {Press(kSemicolon, 'M', true, false, true), HostAction::kToggleMute},
      {Press(kM, ',', true), HostAction::kNone},  // AZERTY's comma where US has M
      {Press(kM, 'm'), HostAction::kNone},
      {Press(kMinus, '-', true), HostAction::kVolumeDown},
      {Press(kKeypadMinus, 0, true), HostAction::kVolumeDown},
      {Press(kEquals, '=', true), HostAction::kVolumeUp},
      {Press(kEquals, '+', true, false, true), HostAction::kVolumeUp},  // as the page sees it
      {Press(std::nullopt, 0, true), HostAction::kNone},
  };
  for (const Case& c : cases) {
    // The last case has no key, and reading an empty optional is undefined, so the name is looked
    // up just when there is one.
    EXPECT_EQ(actions.OfKey(c.press), c.action)
        << (c.press.key ? machine::KeyName(*c.press.key) : "no key") << " '"
        << static_cast<char>(c.press.character) << "'";
  }
  EXPECT_EQ(actions.OfButton(host::PadButton::kStart), HostAction::kTogglePause);
  EXPECT_EQ(actions.OfButton(host::PadButton::kBack), HostAction::kNone);
  EXPECT_TRUE(actions.HoldsKey(kF12));
  EXPECT_FALSE(actions.HoldsKey(keys::kReturn));  // only with Alt
}

TEST(HostActions, BindingsReadAndWriteAsTheSettingsFileHasThem) {
  // Each text reads and is written back as the second column says.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"F12", "F12"},
      {"ctrl+alt+Delete", "Ctrl+Alt+Delete"},
      {"Shift+Ctrl+'M'", "Ctrl+Shift+'m'"},
      {"Ctrl+Keypad+", "Ctrl+Keypad+"},
      {"'é'", "'é'"},
      {"PAD-Start", "pad-start"},
      {"Ctrl+,", "Ctrl+,"},
  };
  for (const auto& [text, written] : cases) {
    const auto binding = host::ParseActionBinding(text);
    ASSERT_TRUE(binding) << text;
    EXPECT_EQ(host::ActionBindingText(*binding), written);
  }
  for (std::string_view bad : {"", "Ctrl+", "Hyper+F1", "'ab'", "''", "'\x01'", "pad-select",
                               "Ctrl+pad-a", "'\xff'", "F13"}) {
    EXPECT_FALSE(host::ParseActionBinding(bad)) << bad;
  }
}

TEST(HostActions, ALineOfBindingsPartsAtCommasThatAreNoKeys) {
  const auto texts = [](std::string_view value) {
    const host::ParsedBindings parsed = host::ParseActionBindings(value);
    std::vector<std::string> out;
    for (const auto& binding : parsed.bindings) out.push_back(host::ActionBindingText(binding));
    // The error goes in as the last text, so one comparison covers bindings and error together.
    // That "F11, Nokey" gives the error alone shows that a bad entry drops the good one before it.
    if (!parsed.error.empty())
      out.push_back("error: " + parsed.error);
    return out;
  };
  using Texts = std::vector<std::string>;
  // The comma right after "Ctrl+" is the key and the next one parts the entries; the blank entry
  // is skipped, and the quoted comma is a character.
  EXPECT_EQ(texts("F11, pad-back,Ctrl+,  , ','"), (Texts{"F11", "pad-back", "Ctrl+,", "','"}));
  EXPECT_EQ(texts("F11, F11"), Texts{"F11"});
  EXPECT_EQ(texts("none"), Texts{});
  EXPECT_EQ(texts("F11, Nokey"), Texts{"error: cannot bind 'Nokey'"});
  EXPECT_EQ(texts(""), Texts{"error: needs a key name, a 'character' or pad-BUTTON"});
}

TEST(HostActions, TheBindingWithTheMostModifiersWinsAndUnbindFreesAKey) {
  host::HostActions actions;
  actions.Bind(HostAction::kScreenshot, host::ParseActionBindings("S").bindings);
  // Bind replaces what the action had, so the defaults of both actions are gone from here on.
  actions.Bind(HostAction::kToggleMute, host::ParseActionBindings("Ctrl+S").bindings);
  EXPECT_EQ(actions.OfKey(Press(kS, 's')), HostAction::kScreenshot);
  // With Ctrl and Alt held both S and Ctrl+S match, as extra modifiers do no harm; Ctrl+S names
  // one modifier against none and wins.
  EXPECT_EQ(actions.OfKey(Press(kS, 's', true, true)), HostAction::kToggleMute);
  EXPECT_EQ(actions.OfKey(Press(kF12, 0)), HostAction::kNone);  // F12 went with the rebinding
  EXPECT_EQ(actions.Unbind(*host::ParseActionBinding("S")),
            std::vector<HostAction>{HostAction::kScreenshot});
  // Ctrl+S still stands, but a binding that needs a modifier does not count as holding the key.
  EXPECT_FALSE(actions.HoldsKey(kS));
  EXPECT_EQ(actions.OfKey(Press(kF11, 0)), HostAction::kNone);
}

TEST(HostActions, EveryActionHasANameAndDefaultsThatRead) {
  for (const HostAction action : host::AllHostActions()) {
    EXPECT_EQ(host::HostActionFromName(host::HostActionName(action)), action);
    const host::ParsedBindings parsed =
        host::ParseActionBindings(host::HostActions::DefaultText(action));
    EXPECT_TRUE(parsed.error.empty()) << host::HostActionName(action);
    EXPECT_EQ(parsed.bindings, host::HostActions().BindingsOf(action));
  }
  EXPECT_EQ(host::HostActionFromName("Volume-Up"), HostAction::kVolumeUp);
  // An unknown name gives an empty optional, not kNone, so a caller can tell it from an action.
  EXPECT_EQ(host::HostActionFromName("quit"), std::nullopt);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/pad_button.hpp"
#include "machine/keys.hpp"

namespace host {

// What the player asks of the host rather than of the game. The window and the page
// both take their bindings from one HostActions table, and the settings file rebinds
// them (`action-screenshot = F11`).
enum class HostAction : std::uint8_t {
  kNone,
  kTogglePause,
  kToggleMute,
  kVolumeDown,
  kVolumeUp,
  kScreenshot,
  kToggleFullscreen,
  kSpeedDown,  // the game a step slower (--speed)
  kSpeedUp,
};
inline constexpr std::size_t kHostActions = 8;  // kNone aside

// The actions in the table's order, with their names in the settings file (`pause`,
// `mute`, `volume-down`, `volume-up`, `screenshot`, `fullscreen`, `speed-down`, `speed-up`).
const std::array<HostAction, kHostActions>& AllHostActions();
std::string_view HostActionName(HostAction action);
std::optional<HostAction> HostActionFromName(std::string_view name);  // without regard to case

// One way to ask for an action: a key with the modifiers that must be held with it, or
// a controller button. A key goes by its place (a PC key, as recordings name keys), or
// by the character the player's layout prints on it, so that Ctrl+M is the key marked M
// on an AZERTY board too.
struct ActionBinding {
  enum class Kind : std::uint8_t { kKey, kCharacter, kButton };
  Kind kind = Kind::kKey;
  machine::KeyId key = 0;  // kKey
  char32_t character = 0;  // kCharacter, in lower case
  PadButton button{};      // kButton
  bool ctrl = false, alt = false, shift = false;

  bool Alone() const { return kind == Kind::kKey && !ctrl && !alt && !shift; }
  friend bool operator==(const ActionBinding&, const ActionBinding&) = default;
};

// Settings text of one binding: `[Ctrl+][Alt+][Shift+]KEY`, KEY a key name as in
// recordings (`F12`, `Return`, `Keypad+`) or a character in single quotes (`'m'`), or
// `pad-BUTTON` (`pad-start`). Modifiers go without regard to case.
std::optional<ActionBinding> ParseActionBinding(std::string_view text);
std::string ActionBindingText(const ActionBinding& binding);

// A key going down as the host sees it: its place (none for a key the PC lacks), the
// character the layout prints on it (0 for none), and the modifiers held.
struct KeyPress {
  std::optional<machine::KeyId> key;
  char32_t character = 0;
  bool ctrl = false, alt = false, shift = false;
};

// Which binding asks for which action. A binding matches when its key is pressed with
// at least its modifiers held; of several, the one that names the most modifiers wins
// (Ctrl+S over S).
class HostActions {
 public:
  HostActions();  // the default bindings below

  HostAction OfKey(const KeyPress& press) const;
  HostAction OfButton(PadButton button) const;
  // A key bound without modifiers is the host's whenever it goes up, too.
  bool HoldsKey(machine::KeyId key) const;

  const std::vector<ActionBinding>& BindingsOf(HostAction action) const;
  void Bind(HostAction action, std::vector<ActionBinding> bindings);
  // Takes `binding` from every action that has it; the actions it was taken from.
  std::vector<HostAction> Unbind(const ActionBinding& binding);

  // The text of each action's defaults, as the settings file would give them.
  static std::string_view DefaultText(HostAction action);

 private:
  std::array<std::vector<ActionBinding>, kHostActions> bindings_;
};

// What the settings file's `action-NAME = BINDING[, BINDING...]` holds; an error text
// for anything else. An empty value unbinds the action.
struct ParsedBindings {
  std::vector<ActionBinding> bindings;
  std::string error;
};
ParsedBindings ParseActionBindings(std::string_view value);

}  // namespace host

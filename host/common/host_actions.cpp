// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/host_actions.hpp"

#include <algorithm>

#include "machine/ascii.hpp"
#include "machine/utf8.hpp"

namespace host {

namespace {

// Turns key presses and controller buttons into host actions through a table of bindings, and
// converts those bindings to and from settings text. The table starts from the default texts,
// which go through the same parser as a player's own settings. Lookups walk the actions in one
// fixed order, so that order settles which action wins a tie. Characters are folded to lower case
// both when a binding is parsed and when a press is compared.
struct ActionEntry {
  HostAction action;
  std::string_view name;
  std::string_view defaults;  // as the settings file would bind them
};

// The bindings the README lists. Ctrl+M and Ctrl+minus/plus go by what the layout prints
// on the key (on a US board plus is the key of "="), the keypad's by place.
constexpr std::array<ActionEntry, kHostActions> kActions = {{
    {HostAction::kTogglePause, "pause", "Pause, pad-start"},
    {HostAction::kToggleMute, "mute", "Ctrl+'m'"},
    {HostAction::kVolumeDown, "volume-down", "Ctrl+'-', Ctrl+Keypad-"},
    {HostAction::kVolumeUp, "volume-up", "Ctrl+'+', Ctrl+'=', Ctrl+Keypad+"},
    {HostAction::kScreenshot, "screenshot", "F12"},
    {HostAction::kToggleFullscreen, "fullscreen", "Alt+Return, Alt+KeypadEnter"},
    {HostAction::kSpeedDown, "speed-down", "F9"},
    {HostAction::kSpeedUp, "speed-up", "F10"},
}};

// The enum starts with kNone at 0, so kTogglePause (1) lands at index 0 and kSpeedUp (8) at 7. The
// rows of kActions must keep the enum's order, and callers must deal with kNone first, since 0 - 1
// wraps to a huge index.
std::size_t IndexOf(HostAction action) {
  return static_cast<std::size_t>(action) - 1;
}

// Strips `prefix` (without regard to case) from the front of `text`, if it is there and
// something follows it.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  // Text that is nothing but the prefix is left alone, so "Ctrl+" by itself goes on to the key
  // name lookup whole.
  if (text.size() <= prefix.size() ||
      !machine::SameIgnoringCase(text.substr(0, prefix.size()), prefix))
    return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Folds only A to Z; a capital outside ASCII stays as it is, on the binding's side and the press's
// alike.
char32_t LowerCase(char32_t c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

int Modifiers(const ActionBinding& b) {
  return int{b.ctrl} + int{b.alt} + int{b.shift};
}

// Extra modifiers in the press do no harm here; OfKey prefers the binding that names more of them.
// A press without a PC key has an empty optional, which equals no key, and a button binding never
// matches.
bool Matches(const ActionBinding& b, const KeyPress& press) {
  if ((b.ctrl && !press.ctrl) || (b.alt && !press.alt) || (b.shift && !press.shift))
    return false;
  if (b.kind == ActionBinding::Kind::kKey)
    return press.key == b.key;
  return b.kind == ActionBinding::Kind::kCharacter && press.character != 0 &&
         LowerCase(press.character) == b.character;
}

}  // namespace

const std::array<HostAction, kHostActions>& AllHostActions() {
  static constexpr std::array<HostAction, kHostActions> kAll = {
      HostAction::kTogglePause, HostAction::kToggleMute, HostAction::kVolumeDown,
      HostAction::kVolumeUp,    HostAction::kScreenshot, HostAction::kToggleFullscreen,
      HostAction::kSpeedDown,   HostAction::kSpeedUp};
  return kAll;
}

std::string_view HostActionName(HostAction action) {
  return action == HostAction::kNone ? "none" : kActions[IndexOf(action)].name;
}

// "none" has no row in kActions, so it gives no action here although HostActionName can return it.
std::optional<HostAction> HostActionFromName(std::string_view name) {
  for (const ActionEntry& entry : kActions) {
    if (machine::SameIgnoringCase(entry.name, name))
      return entry.action;
  }
  return std::nullopt;
}

std::optional<ActionBinding> ParseActionBinding(std::string_view text) {
  ActionBinding binding;
  text = machine::Trimmed(text);
  if (TakePrefix(text, "pad-")) {
    const auto button = PadButtonFromName(text);
    if (!button)
      return std::nullopt;
    binding.kind = ActionBinding::Kind::kButton;
    binding.button = *button;
    return binding;
  }
  // Modifiers may come in any order but each is taken once: a second "ctrl+" stays in the text and
  // becomes part of the key name.
  while (true) {
    if (!binding.ctrl && TakePrefix(text, "ctrl+"))
      binding.ctrl = true;
    else if (!binding.alt && TakePrefix(text, "alt+"))
      binding.alt = true;
    else if (!binding.shift && TakePrefix(text, "shift+"))
      binding.shift = true;
    else
      break;
  }
  // Three bytes are the least that hold a character between quotes, so ''' names the quote itself.
  // Control characters and DEL are refused.
  if (text.size() >= 3 && text.front() == '\'' && text.back() == '\'') {
    const auto character = machine::SingleCodePoint(text.substr(1, text.size() - 2));
    if (!character || *character < 0x20 || *character == 0x7F)
      return std::nullopt;
    binding.kind = ActionBinding::Kind::kCharacter;
    binding.character = LowerCase(*character);
    return binding;
  }
  const auto key = machine::KeyFromName(text);
  if (!key)
    return std::nullopt;
  binding.key = *key;
  return binding;
}

// Modifiers come out in a fixed order however they were typed: "shift+ctrl+F9" is written back as
// "Ctrl+Shift+F9".
std::string ActionBindingText(const ActionBinding& binding) {
  if (binding.kind == ActionBinding::Kind::kButton)
    return "pad-" + std::string(PadButtonName(binding.button));
  std::string text;
  if (binding.ctrl)
    text += "Ctrl+";
  if (binding.alt)
    text += "Alt+";
  if (binding.shift)
    text += "Shift+";
  if (binding.kind == ActionBinding::Kind::kKey) {
    text += machine::KeyName(binding.key);
  } else {
    text += '\'';
    machine::AppendUtf8(text, binding.character);
    text += '\'';
  }
  return text;
}

ParsedBindings ParseActionBindings(std::string_view value) {
  ParsedBindings parsed;
  value = machine::Trimmed(value);
  if (machine::SameIgnoringCase(value, "none"))
    return parsed;
  // Commas part the bindings, but a comma can be a key itself: `Ctrl+,`, `','`.
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string_view item = machine::Trimmed(value.substr(start, i - start));
    const bool in_quotes = std::count(item.begin(), item.end(), '\'') % 2 == 1;
    // A comma parts two items only when a finished item stands before it. In `Ctrl+,` the item so
    // far ends with '+', and in `','` it holds one quote, an odd count, so both commas stay. In
    // `Ctrl+'+', F9` the item ends with a quote and holds two, so the comma splits.
    if (value[i] == ',' && !item.empty() && !item.ends_with('+') && !in_quotes) {
      items.push_back(item);
      start = i + 1;
    }
  }
  items.push_back(machine::Trimmed(value.substr(start)));
  for (const std::string_view item : items) {
    const auto binding = ParseActionBinding(item);
    if (!binding) {
      parsed.error = item.empty() ? "needs a key name, a 'character' or pad-BUTTON"
                                  : "cannot bind '" + std::string(item) + "'";
      // One bad item drops the whole list, so a caller gets either every binding or an error.
      parsed.bindings.clear();
      return parsed;
    }
    // A repeated binding is kept once, at its first place.
    if (std::find(parsed.bindings.begin(), parsed.bindings.end(), *binding) ==
        parsed.bindings.end())
      parsed.bindings.push_back(*binding);
  }
  return parsed;
}

HostActions::HostActions() {
  for (const ActionEntry& entry : kActions)
    bindings_[IndexOf(entry.action)] = ParseActionBindings(entry.defaults).bindings;
}

std::string_view HostActions::DefaultText(HostAction action) {
  return action == HostAction::kNone ? "" : kActions[IndexOf(action)].defaults;
}

HostAction HostActions::OfKey(const KeyPress& press) const {
  HostAction found = HostAction::kNone;
  // Starting below zero lets a binding without modifiers win. The strict comparison then keeps the
  // earlier action when two bindings name equally many.
  int most = -1;
  for (const HostAction action : AllHostActions()) {
    for (const ActionBinding& binding : BindingsOf(action)) {
      if (Matches(binding, press) && Modifiers(binding) > most) {
        found = action;
        most = Modifiers(binding);
      }
    }
  }
  return found;
}

HostAction HostActions::OfButton(PadButton button) const {
  for (const HostAction action : AllHostActions()) {
    for (const ActionBinding& binding : BindingsOf(action)) {
      if (binding.kind == ActionBinding::Kind::kButton && binding.button == button)
        return action;
    }
  }
  return HostAction::kNone;
}

bool HostActions::HoldsKey(machine::KeyId key) const {
  for (const auto& bindings : bindings_) {
    for (const ActionBinding& binding : bindings) {
      // Ctrl+F9 does not make F9 the host's key; only a place binding without modifiers does.
      if (binding.Alone() && binding.key == key)
        return true;
    }
  }
  return false;
}

const std::vector<ActionBinding>& HostActions::BindingsOf(HostAction action) const {
  return bindings_[IndexOf(action)];
}

void HostActions::Bind(HostAction action, std::vector<ActionBinding> bindings) {
  bindings_[IndexOf(action)] = std::move(bindings);
}

std::vector<HostAction> HostActions::Unbind(const ActionBinding& binding) {
  std::vector<HostAction> from;
  for (const HostAction action : AllHostActions()) {
    auto& bindings = bindings_[IndexOf(action)];
    // Equality covers every field, so taking away F9 leaves Ctrl+F9 bound. std::remove only moves
    // the kept bindings forward; the erase below shortens the list.
    const auto kept = std::remove(bindings.begin(), bindings.end(), binding);
    if (kept != bindings.end()) {
      bindings.erase(kept, bindings.end());
      from.push_back(action);
    }
  }
  return from;
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_settings.hpp"

#include <algorithm>
#include <utility>

#include "machine/ascii.hpp"

namespace app {

namespace {

// Turns the settings lines about keys, controller buttons and host actions into changes on the
// caller's host::Controls. Take applies a line at once and records its number, setting name and
// target for later notes. Settle() belongs after the last Take: it holds the recorded key and
// button lines against the bindings the actions ended up with and undoes the losing side. Errors
// and notes come back as text, an empty one meaning there is nothing to say.
std::string TargetName(host::Controls::Target target) {
  if (target == host::Controls::kNothing)
    return "nothing";
  if (target == host::Controls::kPause)
    return "pause";
  return std::string(machine::KeyName(target));
}

std::string ActionSetting(host::HostAction action) {
  return "action-" + std::string(host::HostActionName(action));
}

}  // namespace

std::string ControlSettings::KeyMapping(std::string_view pc_name, std::string_view value,
                                        int line) {
  const std::string setting = "key-" + std::string(pc_name);
  const auto target = host::ControlTargetFromName(pc_name);
  if (!target)
    return setting + ": no PC key is called '" + std::string(pc_name) + "'";
  // Names are collected here first, so an unknown name later in the list leaves controls_
  // untouched, the names before it included. A key named twice becomes one entry.
  std::map<machine::KeyId, host::Controls::Target> taken;
  while (!value.empty()) {
    const std::size_t comma = std::min(value.find(','), value.size());
    const std::string_view name = machine::Trimmed(value.substr(0, comma));
    // After the last name there is no comma, and comma + 1 would pass the end, which remove_prefix
    // does not allow. For `W,X` the steps are 2 and then 1.
    value.remove_prefix(std::min(comma + 1, value.size()));
    const auto host_key = machine::KeyFromName(name);
    if (!host_key)
      return setting + " needs key names, not '" + std::string(name) + "'";
    taken[*host_key] = *target;
  }
  if (taken.empty())
    return setting + " needs a key name";
  for (const auto& [host_key, pc_key] : taken) {
    controls_.keys[host_key] = pc_key;
    // A later line for the same host key replaces both the target and this record, so Settle()
    // cites the line that took effect.
    mapped_keys_[host_key] = {line, setting, pc_key};
  }
  return {};
}

std::string ControlSettings::PadMapping(std::string_view button_name, std::string_view value,
                                        int line) {
  const std::string setting = "pad-" + std::string(button_name);
  const auto button = host::PadButtonFromName(button_name);
  if (!button)
    return setting + ": no controller button is called '" + std::string(button_name) + "'";
  const auto target = host::ControlTargetFromName(value);
  if (!target)
    return setting + " needs a key name, pause or none, not '" + std::string(value) + "'";
  controls_.pad[static_cast<std::size_t>(*button)] = *target;
  mapped_buttons_[*button] = {line, setting, *target};
  return {};
}

std::vector<std::string> ControlSettings::ActionBinding(std::string_view action_name,
                                                        std::string_view value, int line) {
  const std::string setting = "action-" + std::string(action_name);
  const auto action = host::HostActionFromName(action_name);
  if (!action) {
    return {setting + ": no action is called '" + std::string(action_name) +
            "' (pause, mute, volume-down, volume-up, screenshot, fullscreen)"};
  }
  host::ParsedBindings parsed = host::ParseActionBindings(value);
  if (!parsed.error.empty())
    return {setting + " " + parsed.error};
  std::vector<std::string> notes;
  for (const host::ActionBinding& binding : parsed.bindings) {
    // Takes the binding from the actions that hold it before Bind hands it to this one. The action
    // itself may be among them when its line repeats a binding it already had, and that is no loss
    // to report.
    for (const host::HostAction from : controls_.actions.Unbind(binding)) {
      if (from != *action) {
        notes.push_back(setting + ": " + host::ActionBindingText(binding) + " no longer goes to " +
                        ActionSetting(from));
      }
    }
  }
  controls_.actions.Bind(*action, std::move(parsed.bindings));
  bound_actions_[*action] = line;
  return notes;
}

std::optional<std::vector<std::string>> ControlSettings::Take(std::string_view key,
                                                              std::string_view value, int line) {
  if (key.starts_with("action-"))
    return ActionBinding(key.substr(7), value, line);
  std::string error;
  if (key.starts_with("key-"))
    error = KeyMapping(key.substr(4), value, line);
  else if (key.starts_with("pad-"))
    error = PadMapping(key.substr(4), value, line);
  else
    return std::nullopt;
  // An empty error becomes an empty list and not nullopt: the line was taken, and ApplySettings
  // must not look it up as an ordinary option.
  if (error.empty())
    return std::vector<std::string>{};
  return std::vector<std::string>{error};
}

// A key-/pad- line against the action that has the same key or button, if one does.
std::string ControlSettings::Settle(const host::ActionBinding& binding, const Mapping& mapping,
                                    std::string_view name) {
  for (const host::HostAction action : host::AllHostActions()) {
    const auto& bindings = controls_.actions.BindingsOf(action);
    if (std::find(bindings.begin(), bindings.end(), binding) == bindings.end())
      continue;
    // An action with a line of its own wins, so what KeyMapping or PadMapping stored is taken
    // back. A key's entry is erased, while a button has a fixed slot in pad and gets its default
    // again.
    if (const auto bound = bound_actions_.find(action); bound != bound_actions_.end()) {
      if (binding.kind == host::ActionBinding::Kind::kKey)
        controls_.keys.erase(binding.key);
      else
        controls_.pad[static_cast<std::size_t>(binding.button)] =
            host::Controls::DefaultPad()[static_cast<std::size_t>(binding.button)];
      return mapping.setting + ": " + std::string(name) + " stays with " + ActionSetting(action) +
             " (line " + std::to_string(bound->second) + "), not " + TargetName(mapping.target);
    }
    // A key made the pause that was the pause's key already changes nothing.
    if (action == host::HostAction::kTogglePause && mapping.target == host::Controls::kPause)
      return {};
    // The action has no line of its own, so it gives way. The game's side needs no change, since
    // Take has stored the mapping already.
    controls_.actions.Unbind(binding);
    return mapping.setting + ": " + std::string(name) + " now stands for " +
           TargetName(mapping.target) + ", no longer for " + ActionSetting(action);
  }
  return {};
}

std::vector<std::pair<int, std::string>> ControlSettings::Settle() {
  std::vector<std::pair<int, std::string>> by_line;
  const auto note = [&](const Mapping& mapping, std::string text) {
    if (!text.empty())
      by_line.emplace_back(mapping.line, std::move(text));
  };
  // Notes come out in key order and then button order, not by line; ApplySettings sorts them.
  for (const auto& [key, mapping] : mapped_keys_) {
    host::ActionBinding binding;
    binding.key = key;
    note(mapping, Settle(binding, mapping, machine::KeyName(key)));
  }
  for (const auto& [button, mapping] : mapped_buttons_) {
    host::ActionBinding binding;
    binding.kind = host::ActionBinding::Kind::kButton;
    binding.button = button;
    note(mapping, Settle(binding, mapping, host::PadButtonName(button)));
  }
  return by_line;
}

}  // namespace app

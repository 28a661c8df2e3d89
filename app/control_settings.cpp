// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/control_settings.hpp"

namespace app {

namespace {

// Applies one settings line to the player's controls: the key's prefix picks the keyboard or the
// pad, the name after it is looked up first, and the value is read next. Both helpers write to the
// controls only after the whole value has been accepted, so a refused line leaves them as they
// were.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string KeyMapping(std::string_view pc_name, std::string_view value, host::Controls& controls) {
  const auto target = host::ControlTargetFromName(pc_name);
  if (!target)
    return "key-" + std::string(pc_name) + ": no PC key is called '" + std::string(pc_name) + "'";
  // Gathered here first so that a bad name late in the list changes nothing; a host key named
  // twice is kept once.
  std::map<machine::KeyId, host::Controls::Target> taken;
  while (!value.empty()) {
    const std::size_t comma = std::min(value.find(','), value.size());
    const std::string_view name = Trimmed(value.substr(0, comma));
    // Without a comma left, comma + 1 is past the end, so it is capped. "W," ends after W and adds
    // no empty name.
    value.remove_prefix(std::min(comma + 1, value.size()));
    const auto host_key = machine::KeyFromName(name);
    if (!host_key)
      return "key-" + std::string(pc_name) + " needs key names, not '" + std::string(name) + "'";
    taken[*host_key] = *target;
  }
  if (taken.empty())
    return "key-" + std::string(pc_name) + " needs a key name";
  // Replaces what these host keys stood for; other host keys keep their meaning.
  for (const auto& [host_key, pc_key] : taken) controls.keys[host_key] = pc_key;
  return {};
}

std::string PadMapping(std::string_view button_name, std::string_view value,
                       host::Controls& controls) {
  const auto button = host::PadButtonFromName(button_name);
  if (!button)
    return "pad-" + std::string(button_name) + ": no controller button is called '" +
           std::string(button_name) + "'";
  const auto target = host::ControlTargetFromName(value);
  if (!target)
    return "pad-" + std::string(button_name) + " needs a key name, pause or none, not '" +
           std::string(value) + "'";
  controls.pad[static_cast<std::size_t>(*button)] = *target;
  return {};
}

}  // namespace

std::optional<std::string> ApplyControlSetting(std::string_view key, std::string_view value,
                                               host::Controls& controls) {
  if (key.starts_with("key-"))
    return KeyMapping(key.substr(4), value, controls);
  if (key.starts_with("pad-"))
    return PadMapping(key.substr(4), value, controls);
  return std::nullopt;
}

}  // namespace app

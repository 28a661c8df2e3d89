// SPDX-License-Identifier: GPL-3.0-or-later
// The page's keys and buttons for the host's actions, read from the same lines as the
// desktop's settings file (`action-screenshot = F9`, `key-up = W`, `pad-x = 2`), which
// the page keeps in localStorage under the same names. The page asks, for each key it
// hears, whether it is one of the host's (pause, mute, the volume, a screenshot, full
// screen) before giving it to the game:
//
//   const controls = d2_controls_new(settingsText);  // once, or again after a change
//   d2_action_of_key(controls, event.code, event.key, modifiers)  // 0: the game's
//   d2_action_of_button(controls, gamepadButtonIndex)             // 0: the game's
//   d2_action_name(action)  // "pause", "mute", "volume-down", "volume-up", ...
//
// modifiers: 1 Ctrl, 2 Alt, 4 Shift. d2_controls_said gives the lines the settings
// made the desktop say (a line each, "line N: ..."), for the page to show.
// d2_settings_table gives every setting the desktop keeps, as JSON (name, kind, file,
// choices, low, high, default), so that the page keeps its own under the same names.
#include <emscripten.h>

#include <string>

#include "web/page_controls.hpp"

#include "app/control_settings.hpp"
#include "app/options.hpp"
#include "host/common/key_value_text.hpp"
#include "host/web/page_actions.hpp"

extern "C" {

EMSCRIPTEN_KEEPALIVE PageControls* d2_controls_new(const char* settings_text) {
  auto* page = new PageControls;
  app::ControlSettings settings(page->controls);
  const auto say = [&](int line, const std::string& text) {
    page->said += "line " + std::to_string(line) + ": " + text + '\n';
  };
  for (const host::KeyValueLine& line : host::KeyValueLines(settings_text ? settings_text : "")) {
    if (line.malformed)
      continue;
    if (const auto notes = settings.Take(line.key, line.value, line.number)) {
      for (const std::string& note : *notes) say(line.number, note);
    }
  }
  for (const auto& [line, note] : settings.Settle()) say(line, note);
  return page;
}

EMSCRIPTEN_KEEPALIVE void d2_controls_free(PageControls* page) {
  delete page;
}

EMSCRIPTEN_KEEPALIVE const char* d2_controls_said(PageControls* page) {
  return page->said.c_str();
}

EMSCRIPTEN_KEEPALIVE int d2_action_of_key(PageControls* page, const char* code, const char* key,
                                          int modifiers) {
  return static_cast<int>(host::web::ActionOfPageKey(page->controls.actions, code, key,
                                                     (modifiers & 1) != 0, (modifiers & 2) != 0,
                                                     (modifiers & 4) != 0));
}

EMSCRIPTEN_KEEPALIVE int d2_action_of_button(PageControls* page, int index) {
  const auto button = host::web::PadButtonOfStandardGamepad(index);
  if (!button)
    return 0;
  const host::HostAction action = page->controls.actions.OfButton(*button);
  if (action == host::HostAction::kNone &&
      page->controls.OfButton(*button) == host::Controls::kPause)
    return static_cast<int>(host::HostAction::kTogglePause);
  return static_cast<int>(action);
}

EMSCRIPTEN_KEEPALIVE const char* d2_settings_table(PageControls* page) {
  page->table = app::SettingsTableJson();
  return page->table.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* d2_action_name(int action) {
  if (action < 1 || action > static_cast<int>(host::kHostActions))
    return "none";
  return host::HostActionName(static_cast<host::HostAction>(action)).data();
}

}  // extern "C"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/code_keys.hpp"

#include <array>
#include <utility>

#include "machine/cp437.hpp"

namespace host::web {

namespace {

// The codes that are not a letter or a digit, with their USB keyboard usages.
constexpr std::array<std::pair<std::string_view, int>, 73> kCodeUsages = {{
    {"Enter", 40},
    {"Escape", 41},
    {"Backspace", 42},
    {"Tab", 43},
    {"Space", 44},
    {"Minus", 45},
    {"Equal", 46},
    {"BracketLeft", 47},
    {"BracketRight", 48},
    {"Backslash", 49},
    {"Semicolon", 51},
    {"Quote", 52},
    {"Backquote", 53},
    {"Comma", 54},
    {"Period", 55},
    {"Slash", 56},
    {"CapsLock", 57},
    {"F1", 58},
    {"F2", 59},
    {"F3", 60},
    {"F4", 61},
    {"F5", 62},
    {"F6", 63},
    {"F7", 64},
    {"F8", 65},
    {"F9", 66},
    {"F10", 67},
    {"F11", 68},
    {"F12", 69},
    {"PrintScreen", 70},
    {"ScrollLock", 71},
    {"Pause", 72},
    {"Insert", 73},
    {"Home", 74},
    {"PageUp", 75},
    {"Delete", 76},
    {"End", 77},
    {"PageDown", 78},
    {"ArrowRight", 79},
    {"ArrowLeft", 80},
    {"ArrowDown", 81},
    {"ArrowUp", 82},
    {"NumLock", 83},
    {"NumpadDivide", 84},
    {"NumpadMultiply", 85},
    {"NumpadSubtract", 86},
    {"NumpadAdd", 87},
    {"NumpadEnter", 88},
    {"Numpad1", 89},
    {"Numpad2", 90},
    {"Numpad3", 91},
    {"Numpad4", 92},
    {"Numpad5", 93},
    {"Numpad6", 94},
    {"Numpad7", 95},
    {"Numpad8", 96},
    {"Numpad9", 97},
    {"Numpad0", 98},
    {"NumpadDecimal", 99},
    {"IntlBackslash", 100},
    {"ContextMenu", 101},
    {"ControlLeft", 224},
    {"ShiftLeft", 225},
    {"AltLeft", 226},
    {"MetaLeft", 227},
    {"ControlRight", 228},
    {"ShiftRight", 229},
    {"AltRight", 230},
    {"MetaRight", 231},
    {"OSLeft", 227},
    {"OSRight", 231},
    {"IntlRo", 135},
    {"IntlYen", 137},
}};

}  // namespace

// Letters and digits are worked out from their last character, the rest found by a walk through
// kCodeUsages. The match is exact, so "keyA" or an empty code gives nullopt.
std::optional<int> UsbUsageOfCode(std::string_view code) {
  // "KeyA".."KeyZ" are usages 4..29; "Digit1".."Digit9" 30..38 and "Digit0" 39.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return 4 + (code[3] - 'A');
  // The length is tested first, so code[5] is there to read. The usages put 0 after 9, which makes
  // it a case of its own: "Digit7" gives 30 + 6 = 36.
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? 39 : 30 + (code[5] - '1');
  // Two names may share a usage, as "MetaLeft" and "OSLeft" share 227; the search goes from name
  // to usage only, so each still has one answer.
  for (const auto& [name, usage] : kCodeUsages) {
    if (name == code)
      return usage;
  }
  return std::nullopt;
}

// Goes by way of the USB usage: "KeyQ" becomes 4 + 16 = 20, which KeyFromUsbUsage turns into the
// machine's key. A code without a usage ends before that call.
std::optional<machine::KeyId> KeyOfCode(std::string_view code) {
  const std::optional<int> usage = UsbUsageOfCode(code);
  if (!usage)
    return std::nullopt;
  return machine::KeyFromUsbUsage(*usage);
}

// Printable ASCII has the same codes in code page 437 and is returned as it is; the rest is looked
// up backwards, the index of the matching entry being the answer. So U+00E9 (e with an acute
// accent) gives 0x82.
std::uint8_t Cp437Of(char32_t character) {
  if (character >= 0x20 && character < 0x7F)
    return static_cast<std::uint8_t>(character);
  // Entries below 0x80 are not searched, so control characters and 0x7F end at 0, as does a
  // character of 0.
  for (std::size_t i = 0x80; i < machine::kCp437ToUnicode.size(); ++i) {
    if (machine::kCp437ToUnicode[i] == character)
      return static_cast<std::uint8_t>(i);
  }
  return 0;  // the machine types the key's US character
}

}  // namespace host::web

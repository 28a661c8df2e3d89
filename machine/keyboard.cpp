// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/keyboard.hpp"

#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

namespace {

constexpr std::uint8_t kBreakBit = 0x80;
// The last byte of the Pause key's press sequence E1 1D 45 E1 9D C5.
constexpr std::uint8_t kPauseLastByte = 0xC5;

bool IsModifier(KeyId key) {
  return key == keys::kLeftShift || key == keys::kRightShift || key == keys::kLeftCtrl ||
         key == keys::kRightCtrl || key == keys::kLeftAlt || key == keys::kRightAlt;
}

bool IsLock(KeyId key) {
  return key == keys::kCapsLock || key == keys::kNumLock || key == keys::kScrollLock;
}

// Keys the keyboard handler acts on itself or ignores, putting nothing in the buffer.
bool MakesNoStroke(KeyId key) {
  if (IsModifier(key) || IsLock(key))
    return true;
  return key == keys::kPrintScreen || key == keys::kPause ||
         (IsExtended(key) && MakeCode(key) >= 0x5B);  // the GUI keys and Application
}

// The keypad keys that type digits or the decimal point under NumLock.
bool IsKeypadNumeric(KeyId key) {
  const std::uint8_t make = MakeCode(key);
  return !IsExtended(key) && key < 0x100 && make >= 0x47 && make <= 0x53 && make != 0x4A &&
         make != 0x4E;
}

bool IsLetterKey(KeyId key) {
  const std::uint8_t c = UsCharacter(key, false);
  return c >= 'a' && c <= 'z';
}

}  // namespace

std::uint8_t Keyboard::ReadScanCode() {
  machine_.NoteIdlePoll();
  return port_byte_;
}

std::string Keyboard::PollKey() {
  machine_.NoteIdlePoll();
  const std::optional<KeyStroke> stroke = Take();
  if (!stroke)
    return {};
  if (stroke->character != 0)
    return std::string(1, static_cast<char>(stroke->character));
  return std::string{'\0', static_cast<char>(stroke->scan_code)};
}

void Keyboard::Apply(const HostEvent& event, MachineTime now) {
  switch (event.kind) {
    case HostEvent::Kind::KeyDown:
      // A key already down is the host's own repeat; the machine repeats by itself.
      if (IsKnownKey(event.key) && !IsHeld(event.key))
        Press(event, now);
      break;
    case HostEvent::Kind::KeyUp:
      if (IsKnownKey(event.key))
        Release(event.key);
      break;
    case HostEvent::Kind::ReleaseAllKeys:
      ReleaseAll();
      break;
    case HostEvent::Kind::Quit:
      break;
  }
}

void Keyboard::Press(const HostEvent& event, MachineTime now) {
  const KeyId key = event.key;
  held_.push_back(key);
  port_byte_ = key == keys::kPause ? kPauseLastByte : MakeCode(key);
  if (key == keys::kCapsLock)
    caps_lock_ = !caps_lock_;
  if (key == keys::kNumLock)
    num_lock_ = !num_lock_;

  // The typematic follows the last key pressed, so any press ends an older repeat.
  repeating_.reset();
  const std::optional<KeyStroke> stroke = StrokeFor(event);
  if (!stroke)
    return;
  Push(*stroke);
  repeating_ = key;
  repeat_stroke_ = *stroke;
  next_repeat_ = now + kRepeatDelay;
}

void Keyboard::Release(KeyId key) {
  std::erase(held_, key);
  if (repeating_ == key)
    repeating_.reset();
  if (key == keys::kPause)
    return;  // Pause sends nothing when it goes up
  port_byte_ = static_cast<std::uint8_t>(MakeCode(key) | kBreakBit);
}

void Keyboard::ReleaseAll() {
  const std::vector<KeyId> held = held_;
  for (const KeyId key : held) Release(key);
  repeating_.reset();
}

void Keyboard::OnRetraceStart(MachineTime now) {
  if (!repeating_ || now < next_repeat_)
    return;
  port_byte_ = MakeCode(*repeating_);
  Push(repeat_stroke_);
  next_repeat_ += kRepeatPeriod;
  if (next_repeat_ <= now)
    next_repeat_ = now + kRepeatPeriod;
}

std::optional<KeyStroke> Keyboard::StrokeFor(const HostEvent& event) const {
  const KeyId key = event.key;
  if (MakesNoStroke(key))
    return std::nullopt;
  const std::uint8_t scan = MakeCode(key);
  // Left Alt makes every key a scan code alone; Right Alt may be the layout's AltGr.
  if (IsHeld(keys::kLeftAlt))
    return KeyStroke{0, scan};
  if (IsHeld(keys::kRightAlt))
    return KeyStroke{event.character, scan};
  if (CtrlHeld() && IsLetterKey(key)) {
    return KeyStroke{static_cast<std::uint8_t>(UsCharacter(key, false) - 'a' + 1), scan};
  }
  if (event.character != 0)
    return KeyStroke{event.character, scan};

  bool shift = ShiftHeld();
  if (IsKeypadNumeric(key) && shift == num_lock_)
    return KeyStroke{0, scan};
  if (IsLetterKey(key) && caps_lock_)
    shift = !shift;
  return KeyStroke{UsCharacter(key, shift), scan};
}

bool Keyboard::IsHeld(KeyId key) const {
  return std::find(held_.begin(), held_.end(), key) != held_.end();
}

bool Keyboard::ShiftHeld() const {
  return IsHeld(keys::kLeftShift) || IsHeld(keys::kRightShift);
}

bool Keyboard::CtrlHeld() const {
  return IsHeld(keys::kLeftCtrl) || IsHeld(keys::kRightCtrl);
}

void Keyboard::Push(KeyStroke stroke) {
  if (buffer_.size() >= kBufferSize) {
    machine_.host().Beep();
    return;
  }
  buffer_.push_back(stroke);
}

std::optional<KeyStroke> Keyboard::Take() {
  if (buffer_.empty())
    return std::nullopt;
  const KeyStroke stroke = buffer_.front();
  buffer_.pop_front();
  return stroke;
}

KeyStroke Keyboard::WaitForKey() {
  while (buffer_.empty()) machine_.clock().AdvanceToNextRetraceStart();
  return *Take();
}

}  // namespace machine

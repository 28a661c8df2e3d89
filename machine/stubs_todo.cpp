// Placeholder bodies for the services still being written; each moves to its own file.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

// Gives the machine's services simple bodies. Errors go from ErrorMessage through FatalError,
// which leaves by throwing ProgramEnd. Display works on the Vga's pixels and, on a real mode
// change, resets the cursor and colour that Text holds. Keyboard reports no key strokes, and file
// reads produce zero bytes.
std::string_view ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::kIllegalFunctionCall:
      return "Illegal function call";
    case ErrorCode::kBadRecordNumber:
      return "Bad record number";
    case ErrorCode::kBadFileName:
      return "Bad file name";
    case ErrorCode::kPermissionDenied:
      return "Permission denied";
    case ErrorCode::kPathFileAccessError:
      return "Path/File access error";
    case ErrorCode::kPathNotFound:
      return "Path not found";
  }
  // Reached by a code value that matches none of the cases, since the switch has no default.
  return "Unprintable error";
}

void Machine::FatalError(ErrorCode code, Service, std::string_view context) {
  std::string line(ErrorMessage(code));
  // The context goes in brackets after the message, as in "Path not found (SONGS)"; an empty one
  // leaves the message bare.
  if (!context.empty()) line += std::string(" (") + std::string(context) + ")";
  Diagnose(line);
  // Closing comes after the report and before the throw, as nothing below the throw runs.
  files_.CloseAll();
  throw ProgramEnd{1};
}

void Display::SetMode(VideoMode mode) {
  // Vga::SetMode returns false for the mode already set, so asking for it again keeps the cursor
  // and text colour.
  if (machine_.vga().SetMode(mode, machine_.clock())) machine_.text().ResetForMode();
}
void Display::PutImage(int, int, std::span<const std::uint8_t>) {}
void Display::GetImage(int, int, int, int, std::span<std::uint8_t>) {}
void Display::DrawBox(int, int, int, int, int) {}
void Display::FillBox(int, int, int, int, int) {}
void Display::SetPixel(int x, int y, int colour) {
  // Points off the surface are dropped, because At does no range check of its own. In the start-up
  // text mode the surface is 0x0, so every point is dropped.
  if (machine_.vga().OnSurface(x, y)) machine_.vga().At(x, y) = static_cast<std::uint8_t>(colour);
}
int Display::GetPixel(int x, int y) const {
  // The int result leaves room for -1, which no 8-bit pixel can hold.
  return machine_.vga().OnSurface(x, y) ? machine_.vga().At(x, y) : -1;
}

void Text::LocateText(int row, int column) {
  row_ = row;
  column_ = column;
}
void Text::SetTextColour(int colour) { colour_ = colour; }
void Text::PrintText(std::string_view, bool) {}
void Text::PrintNumber(float, bool) {}
void Text::ResetForMode() {
  row_ = 1;
  column_ = 1;
  // 15 is within the colours of each mode: the highest is 15 or 255.
  colour_ = 15;
}
std::string Text::NumberPrintForm(float) { return {}; }

std::uint8_t Keyboard::ReadScanCode() {
  // Both polling calls notify the machine before they answer, so a loop waiting on either one is
  // noticed.
  machine_.NoteIdlePoll();
  return port_byte_;
}
std::string Keyboard::PollKey() {
  machine_.NoteIdlePoll();
  return {};
}
std::string Keyboard::InputLine(std::string_view) { return {}; }
void Keyboard::Apply(const HostEvent&, MachineTime) {}
void Keyboard::OnRetraceStart(MachineTime) {}
std::optional<KeyStroke> Keyboard::Take() { return std::nullopt; }
KeyStroke Keyboard::WaitForKey() { return {}; }
void Keyboard::Push(KeyStroke) {}

struct Files::OpenFile {};
Files::Files(Machine& machine, std::filesystem::path game_folder,
             std::filesystem::path working_directory)
    : machine_(machine),
      game_folder_(std::move(game_folder)),
      working_directory_(std::move(working_directory)) {}
Files::~Files() = default;
FileHandle Files::OpenByteFile(std::string_view) { return 0; }
std::string Files::ReadByteAt(FileHandle, std::int32_t, int count) {
  // The length follows count, so a one-byte read has an element 0 to index; -5 is raised to 0 and
  // gives an empty string.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), '\0');
}
void Files::CloseFile(FileHandle) {}
void Files::CloseAll() {}
std::string Files::HostPathOf(FileHandle) const { return {}; }

std::optional<KeyId> KeyFromName(std::string_view) { return std::nullopt; }
std::string_view KeyName(KeyId) { return {}; }
std::uint8_t UsCharacter(KeyId, bool) { return 0; }

}  // namespace machine

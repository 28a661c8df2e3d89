// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string>

#include "machine/ascii.hpp"
#include "machine/machine.hpp"

namespace machine {

namespace {

// The program's module name, as the run-time error message gives it.
constexpr std::string_view kModuleName = "DRAVICK2";
// The segment the game's code runs in; each service has its offset in it.
constexpr unsigned kCodeSegment = 0x1C2A;
constexpr unsigned kFirstServiceOffset = 0x0040;
constexpr unsigned kServiceSpacing = 0x0060;
// "Pause briefly" before the key prompt waits, so a key already on its way is not taken.
constexpr int kPromptPauseRetraces = 10;

}  // namespace

std::string_view ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::kIllegalFunctionCall:
      return "Illegal function call";
    case ErrorCode::kBadFileNameOrNumber:
      return "Bad file name or number";
    case ErrorCode::kBadRecordNumber:
      return "Bad record number";
    case ErrorCode::kBadFileName:
      return "Bad file name";
    case ErrorCode::kTooManyFiles:
      return "Too many files";
    case ErrorCode::kPermissionDenied:
      return "Permission denied";
    case ErrorCode::kPathFileAccessError:
      return "Path/File access error";
    case ErrorCode::kPathNotFound:
      return "Path not found";
  }
  return "Unprintable error";
}

std::string FatalErrorAddress(Service where) {
  const auto service = static_cast<unsigned>(where);
  return HexDigits(kCodeSegment, 4, HexCase::kUpper) + ":" +
         HexDigits(kFirstServiceOffset + service * kServiceSpacing, 4, HexCase::kUpper);
}

void Machine::FatalError(ErrorCode code, Service where, std::string_view context) {
  const std::string message(ErrorMessage(code));
  // Text goes wherever the display shows it now: the start-up terminal, or the text
  // cursor of the graphics mode.
  text_.PrintText("", true);
  text_.PrintText(message + " in " + "module " + std::string(kModuleName) + " at address " +
                      FatalErrorAddress(where),
                  true);
  files_.CloseAll();

  // Said on stderr as the program ends, also when the window is closed or the frame
  // limit comes while the prompt waits.
  fatal_line_ = context.empty() ? message : message + " (" + std::string(context) + ")";
  if (config_.fatal_error_waits_for_key) {
    // The key prompt waits where the program's run started (RunUntilProgramEnd), the
    // game's own frames left: nothing of the game runs meanwhile either way, and so no
    // function that can fail has to be one that can wait (the page's turns: host.hpp).
    prompt_pending_ = true;
    EndRun(*this, 1);
  }
  End(1);
}

void Machine::PromptAfterFatalError() {
  text_.PrintText("", true);
  text_.PrintText("Hit any key to return to system", false);
  for (int i = 0; i < kPromptPauseRetraces; ++i) clock_.AdvanceToNextRetraceStart();
  keyboard_.Discard();
  keyboard_.WaitForKey();
  text_.PrintText("", true);
  End(1);
}

}  // namespace machine

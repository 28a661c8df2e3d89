// Placeholder until the real service lands; delete this file with it.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

// Ends the program on an error: FatalError words the code, adds the context, reports the line,
// closes the files and throws ProgramEnd, so control does not return to its caller.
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
  return "Unprintable error";
}

void Machine::FatalError(ErrorCode code, Service, std::string_view context) {
  std::string line(ErrorMessage(code));
  // An empty context adds no brackets; "X.MID" would give "Bad file name (X.MID)".
  if (!context.empty()) line += std::string(" (") + std::string(context) + ")";
  Diagnose(line);
  // Has to precede the throw, which leaves the function.
  files_.CloseAll();
  throw ProgramEnd{1};
}

}  // namespace machine

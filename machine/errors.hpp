#pragma once

#include <string_view>

namespace machine {

// The run-time errors a machine service can stop the program with, numbered as the
// PC's BASIC run-time numbers them.
enum class ErrorCode : int {
  kIllegalFunctionCall = 5,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

std::string_view ErrorMessage(ErrorCode code);

// Which operation failed: shown as the "address" of FatalError's message.
enum class Service : int {
  kSetMode = 1,
  kPutImage,
  kGetImage,
  kLocateText,
  kSetTextColour,
  kPrintText,
  kOpenByteFile,
  kReadByteAt,
  kCloseFile,
};

}  // namespace machine

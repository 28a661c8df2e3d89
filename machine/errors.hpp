// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace machine {

// The run-time errors a machine service can stop the program with, numbered as the
// PC's BASIC run-time numbers them.
enum class ErrorCode : int {
  kIllegalFunctionCall = 5,
  kBadFileNameOrNumber = 52,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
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

// Where FatalError says a service failed: "SSSS:OOOO", the game's code segment and an
// offset of its own for each service.
std::string FatalErrorAddress(Service where);

}  // namespace machine

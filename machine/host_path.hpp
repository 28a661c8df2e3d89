// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace machine {

// A file name the player typed (the command line and the settings file are UTF-8 on
// every system) as a path. On Linux the bytes stay as they are; on Windows, whose file
// API takes UTF-16, a plain std::string would go through the ANSI code page and garble
// every name outside it, so the text is read as UTF-8.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A path as UTF-8 text, for messages, on every system (on Windows path::string() would
// go through the ANSI code page, and fail on a name outside it).
inline std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// std::fopen for a path: on Windows through the UTF-16 name, as above.
inline std::FILE* OpenHostFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
  const std::string narrow(mode);
  return ::_wfopen(path.c_str(), std::wstring(narrow.begin(), narrow.end()).c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start on Windows. It is built without a console window of its own, so a
// player's double-click opens only the game's window; started from a console (cmd,
// PowerShell), it writes its text (--help, errors) there. Its arguments come as UTF-16
// and go on as UTF-8, as on Linux.
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/environment.hpp"
#include "app/program.hpp"
#include "machine/diagnostic.hpp"

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1)
    return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();  // the terminating NUL
  return out;
}

std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Output already sent somewhere (a file, a pipe) stays there; otherwise it goes to the
// console of whoever started the program, when there is one.
void ReachConsole() {
  const bool out = Usable(GetStdHandle(STD_OUTPUT_HANDLE));
  const bool err = Usable(GetStdHandle(STD_ERROR_HANDLE));
  if (out && err)
    return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS))
    return;
  SetConsoleOutputCP(CP_UTF8);
  if (!out && std::freopen("CONOUT$", "w", stdout))
    std::cout.clear();
  if (!err && std::freopen("CONOUT$", "w", stderr))
    std::cerr.clear();
}

}  // namespace

int main() {
  ReachConsole();
  try {
    return app::Main(Arguments(), app::Environment::OfThisProcess());
  } catch (const std::exception& e) {
    machine::WriteDiagnostic(std::cerr, e.what());
    return 1;
  }
}

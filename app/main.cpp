// SPDX-License-Identifier: GPL-3.0-or-later
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/environment.hpp"
#include "app/program.hpp"
#include "machine/diagnostic.hpp"

// Passes the arguments after the program's name to app::Main; an escaping standard exception
// becomes a diagnostic on standard error and exit status 1.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return app::Main(args, app::Environment::OfThisProcess());
  } catch (const std::exception& e) {
    machine::WriteDiagnostic(std::cerr, e.what());
    return 1;
  }
}

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "game/program.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/machine.hpp"

int main(int argc, char** argv) {
  machine::MachineConfig config;
  config.fatal_error_waits_for_key = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      config.frame_limit = std::stoull(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      config.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
    } else if (arg == "--data" && i + 1 < argc) {
      config.game_folder = argv[++i];
    }
  }
  host::HeadlessHost headless;
  machine::Machine m(headless, config);
  return game::RunProgram(m);
}

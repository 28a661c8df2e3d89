// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "fuzz/targets/fuzz_targets.hpp"
#include "fuzz/targets/input_machine.hpp"
#include "machine/dos_path.hpp"
#include "music/midi_port.hpp"
#include "music/song.hpp"

namespace fuzz_targets {

namespace {

constexpr std::size_t kMaxArguments = 32;

std::vector<std::string> Arguments(std::string_view text) {
  std::vector<std::string> args;
  std::size_t at = 0;
  while (at <= text.size() && args.size() < kMaxArguments) {
    const std::size_t end = std::min(text.find('\0', at), text.size());
    args.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return args;
}

// Whether `path` lies inside `folder`, by their components: the fuzzer may create files
// only in its own workspace.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const std::filesystem::path p = path.lexically_normal(), f = folder.lexically_normal();
  const auto [end_f, end_p] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return end_f == f.end() && end_p != p.end();
}

}  // namespace

Outcome RunCommandLineInput(const Workspace& workspace, Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  std::vector<std::string> warnings;
  app::ApplySettings(text, {}, warnings);
  const app::ParsedOptions parsed = app::ParseCommandLine(Arguments(text));
  if (!parsed.error.empty()) {
    Outcome refused;  // as the program refuses a command line it does not understand
    refused.status = 2;
    refused.ended = true;
    refused.diagnostics = parsed.error;
    return refused;
  }

  // The song that the tail names, looked up from the working directory as the game does.
  InputMachine machine(workspace, std::nullopt, parsed.options.command_line_tail);
  const std::string tail = machine.m().CommandTail();
  if (!tail.empty()) {
    // Only a name that leads to a file opens (or creates) one; the others stop the
    // program before anything is touched.
    const machine::DosPath where = machine::ResolveDosName(tail, workspace.WorkingDirectory());
    const bool opens = where.status == machine::DosPath::Status::kFound ||
                       where.status == machine::DosPath::Status::kMissing;
    if (opens && !Inside(where.host_path, workspace.root()))
      return {};
  }
  Outcome outcome = machine.Run([](machine::Machine& m) {
    music::Music music;
    music::ProbeMidiPort(m, music.midi);
    music::OpenSong(m, music.song);
    music::SongRewind(m, music.song);
    for (int tick = 0; tick < 256; ++tick) music::SongTick(m, music);
  });
  workspace.ResetWorkingDirectory();
  return outcome;
}

}  // namespace fuzz_targets

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/output_clash.hpp"

#include <system_error>
#include <vector>

#include "machine/dos_path.hpp"

namespace app {

namespace {

// Finds a file that a run would both write and read. Each side is gathered as a list of pairs: a
// name for the message and a path to look up on disk. FindOutputOverInput builds the outputs first
// and, when there are some, the inputs, then compares the two lists until a pair matches.
struct NamedFile {
  std::string name;  // as a message names it: "--record x.rec", "the song x.mid"
  std::filesystem::path path;
};

// The game's folder holds a few dozen files; a folder far larger is not walked whole.
constexpr int kMaxGameFiles = 10000;

// A folder that cannot be opened gives an end iterator and so adds nothing, and a failed step ends
// the walk with the files found so far. `seen` counts folders too, so the limit bounds the walk
// and not just the list.
void AddGameFiles(const std::filesystem::path& folder, std::vector<NamedFile>& inputs) {
  std::error_code error;
  int seen = 0;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end;
       !error && it != end && seen < kMaxGameFiles; it.increment(error), ++seen) {
    if (it->is_regular_file(error)) {
      inputs.push_back(
          {"the game's " + it->path().lexically_relative(folder).generic_string(), it->path()});
    }
  }
}

std::vector<NamedFile> Inputs(const Options& options, const Environment& env,
                              const std::filesystem::path& game_folder) {
  std::vector<NamedFile> inputs;
  std::string song = options.command_line_tail;
  while (!song.empty() && song.back() == ' ') song.pop_back();  // as DOS drops them
  // A tail of spaces alone is empty by now and names no song; a name that is not found is no input
  // either.
  if (!song.empty()) {
    const machine::DosPath where = machine::ResolveDosName(song, env.working_directory);
    if (where.status == machine::DosPath::Status::kFound)
      inputs.push_back({"the song " + song, where.host_path});
  }
  if (options.replay)
    inputs.push_back(
        {"--replay " + options.replay->string(), env.working_directory / *options.replay});
  if (options.sound.synth.soundfont) {
    inputs.push_back({"--soundfont " + options.sound.synth.soundfont->string(),
                      env.working_directory / *options.sound.synth.soundfont});
  }
  if (env.settings_file)
    inputs.push_back({"the settings file " + env.settings_file->string(), *env.settings_file});
  AddGameFiles(game_folder, inputs);
  return inputs;
}

std::vector<NamedFile> Outputs(const Options& options, const Environment& env) {
  std::vector<NamedFile> outputs;
  // Joining keeps an absolute file as it is: /tmp/a.rec stays so, while a.rec lands in the working
  // directory.
  const auto add = [&](const char* option, const std::optional<std::filesystem::path>& file) {
    if (file)
      outputs.push_back(
          {std::string(option) + " " + file->string(), env.working_directory / *file});
  };
  add("--record", options.record);
  add("--midi-log", options.sound.log);
  add("--midi-capture", options.sound.capture);
  for (const host::ShotRequest& shot : options.shots) add("--shot", shot.file);
  return outputs;
}

}  // namespace

std::optional<std::string> FindOutputOverInput(const Options& options, const Environment& env,
                                               const std::filesystem::path& game_folder) {
  const std::vector<NamedFile> outputs = Outputs(options, env);
  // Spares the walk through the game folder when nothing is to be written.
  if (outputs.empty())
    return std::nullopt;
  const std::vector<NamedFile> inputs = Inputs(options, env, game_folder);
  for (const NamedFile& output : outputs) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(output.path, error))
      continue;  // not there yet, or a device such as /dev/null
    for (const NamedFile& input : inputs) {
      // Compares the files themselves, not their spelling, so a link or ./x.mid for x.mid still
      // matches. An input that does not exist gives false here instead of throwing.
      if (std::filesystem::equivalent(output.path, input.path, error)) {
        return output.name + " is the same file as " + input.name +
               "; it would be overwritten before it is read";
      }
    }
  }
  return std::nullopt;
}

}  // namespace app

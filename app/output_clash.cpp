// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/output_clash.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <system_error>
#include <vector>

#include "host/common/output_file.hpp"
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
  // What the program keeps between runs: a recording over it would lose the progress.
  if (env.state_folder) {
    for (const char* kept : {"progress", "volume", "window"})
      inputs.push_back(
          {"the kept " + std::string(kept) + " file " + (*env.state_folder / kept).string(),
           *env.state_folder / kept});
  }
  AddGameFiles(game_folder, inputs);
  return inputs;
}

std::vector<NamedFile> Outputs(const Options& options, const Environment& env) {
  std::vector<NamedFile> outputs;
  const auto add = [&](const char* option, const std::optional<std::filesystem::path>& file) {
    if (file)
      outputs.push_back(
          {std::string(option) + " " + file->string(), env.working_directory / *file});
  };
  add("--record", options.record);
  add("--midi-log", options.sound.log);
  add("--midi-capture", options.sound.capture);
  add("--splits", options.access.splits);
  for (const host::ShotRequest& shot : options.shots) add("--shot", shot.file);
  return outputs;
}

// A device such as /dev/null may stand for any number of outputs.
bool IsDevice(const std::filesystem::path& path) {
#ifdef _WIN32
  (void)path;
  return false;  // NUL and the other devices are no files of the user's folders
#else
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
#endif
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error))
    return true;
  // Not there yet: the same name once links and dots are resolved.
  return host::OutputTarget(a) == host::OutputTarget(b);
}

std::optional<std::string> FindOutputOverOutput(const std::vector<NamedFile>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (IsDevice(outputs[i].path))
      continue;
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (SameFile(outputs[i].path, outputs[j].path)) {
        return outputs[j].name + " is the same file as " + outputs[i].name +
               "; one would overwrite the other";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindOutputClash(const Options& options, const Environment& env,
                                           const std::filesystem::path& game_folder) {
  const std::vector<NamedFile> outputs = Outputs(options, env);
  if (outputs.empty())
    return std::nullopt;
  for (const NamedFile& output : outputs) {
    if (const std::string refusal = host::OutputRefusal(output.path); !refusal.empty())
      return output.name + ": the file " + refusal;
  }
  if (auto clash = FindOutputOverOutput(outputs))
    return clash;
  const std::vector<NamedFile> inputs = Inputs(options, env, game_folder);
  for (const NamedFile& output : outputs) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(output.path, error))
      continue;  // not there yet, or a device such as /dev/null
    for (const NamedFile& input : inputs) {
      if (std::filesystem::equivalent(output.path, input.path, error)) {
        return output.name + " is the same file as " + input.name +
               "; it would be overwritten before it is read";
      }
    }
  }
  return std::nullopt;
}

}  // namespace app

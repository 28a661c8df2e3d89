// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/targets/input_machine.hpp"

#include <system_error>

#include "machine/program_end.hpp"
#include "rig/headless_run.hpp"

namespace fuzz_targets {

namespace fs = std::filesystem;

namespace {

// A one-note song, so that a command line naming "song.mid" finds a usable song.
const std::string& WorkingSong() {
  static const std::string song = [] {
    // Built from character lists, since a string literal would stop at the first zero byte. Note
    // 0x3C starts at delta 0 and, 0x60 ticks later, ends by running status with velocity 0; FF 2F
    // 00 closes the track.
    const std::string events = {0x00, '\x90', 0x3C,   0x40, 0x60, 0x3C,
                                0x00, 0x00,   '\xFF', 0x2F, 0x00};
    std::string s = "MThd";
    // Header length 6, format 1, one track, and 0x01E0 = 480 ticks to the quarter note.
    s += std::string{0, 0, 0, 6, 0, 1, 0, 1, 0x01, '\xE0'};
    s += "MTrk";
    // The big-endian track length, here 0, 0, 0, 11; filling only the low byte holds for events up
    // to 255 bytes.
    s += std::string{0, 0, 0, static_cast<char>(events.size())};
    return s + events;
  }();
  return song;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  // Mode "wb" cuts an existing file to nothing, so no tail of a longer earlier input survives.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return;
  if (!bytes.empty())  // an empty view may hold no pointer at all
    std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

Workspace::Workspace() {
  for (const char* folder : {"screen", "sprites", "levels", "music"}) {
    fs::create_directories(GameFolder() / folder);
  }
  ResetWorkingDirectory();
}

void Workspace::WriteGameFile(const fs::path& relative, Input bytes) const {
  WriteFile(GameFolder() / relative,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Workspace::ResetWorkingDirectory() const {
  std::error_code ignored;
  fs::remove_all(WorkingDirectory(), ignored);
  fs::create_directories(WorkingDirectory());
  WriteFile(WorkingDirectory() / "SONG.MID", WorkingSong());
}

void FuzzHost::TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) {
  // Relies on events_ being in retrace order. Delivered events stay in the list behind next_, so
  // LastScheduled still sees them.
  while (next_ < events_.size() && events_[next_].first <= retrace) {
    out.push_back(events_[next_++].second);
  }
}

void FuzzHost::Schedule(std::uint64_t retrace, machine::HostEvent event) {
  // A retrace earlier than the last one scheduled is moved up to it: after a key released at 6, an
  // event meant for 5 also comes at 6.
  events_.emplace_back(std::max(retrace, LastScheduled()), event);
}

InputMachine::InputMachine(const Workspace& workspace, std::optional<std::uint64_t> frame_limit,
                           std::string command_line_tail, const HostWrapper& wrap) {
  if (wrap)
    wrapper_ = wrap(host_);
  machine::MachineConfig config = rig::HeadlessConfig(workspace.GameFolder(), 1, frame_limit);
  config.working_directory = workspace.WorkingDirectory();
  config.command_line_tail = std::move(command_line_tail);
  run_.emplace(wrapper_ ? *wrapper_ : host_, std::move(config));
}

Outcome InputMachine::Run(const std::function<void(machine::Machine&)>& body) {
  Outcome outcome;
  machine::Machine& m = *run_->m;
  try {
    // Other exceptions pass through to the caller.
    body(m);
  } catch (const machine::ProgramEnd& end) {
    outcome.status = end.status;
    outcome.ended = true;
  }
  outcome.retraces = m.clock().RetraceCount();
  // The frame limit ends the program as EndProgram does; that is the input's work
  // running out, not an end the input caused.
  const std::optional<std::uint64_t>& limit = m.config().frame_limit;
  // With a limit of 600, an end with status 0 at retrace 601 is the limit's; one at 300 stays the
  // program's own.
  if (outcome.ended && outcome.status == 0 && limit && outcome.retraces > *limit)
    outcome.ended = false;
  outcome.beeps = host_.Beeps();
  outcome.console = run_->console.str();
  outcome.diagnostics = run_->diagnostics.str();
  return outcome;
}

}  // namespace fuzz_targets

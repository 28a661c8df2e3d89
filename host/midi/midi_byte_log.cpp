// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/midi/midi_byte_log.hpp"

#include <utility>

#include "machine/ascii.hpp"
#include "machine/diagnostic.hpp"

namespace host::midi {

// Logs MIDI bytes as text lines, on a stream the caller supplies or on a file the log owns. Open
// builds the log on the file's stream and then hands it the file, so the two live together. Write
// does nothing after a failure or a Close, and only a log that has not failed gets as far as
// Finish.
std::unique_ptr<MidiByteLog> MidiByteLog::Open(const std::filesystem::path& path,
                                               std::ostream& diagnostics) {
  std::string reason;
  auto file = OutputFile::Open(path, reason);
  if (!file) {
    machine::WriteDiagnostic(diagnostics,
                             "cannot create the MIDI log " + path.string() + ": it " + reason);
    return nullptr;
  }
  auto log = std::make_unique<MidiByteLog>(file->Stream(), path.string(), diagnostics);
  log->file_ = std::move(file);
  return log;
}

MidiByteLog::MidiByteLog(std::ostream& out, std::string name, std::ostream& diagnostics)
    : out_(out), name_(std::move(name)), diagnostics_(diagnostics) {}

void MidiByteLog::Write(std::uint64_t retrace, std::uint8_t byte) {
  if (failed_ || closed_)
    return;
  out_ << retrace << ' ' << machine::HexDigits(byte, 2) << '\n';
  if (!out_)
    Fail();
}

void MidiByteLog::Fail() {
  failed_ = true;
  machine::WriteDiagnostic(diagnostics_, "cannot write the MIDI log " + name_);
}

bool MidiByteLog::Close() {
  if (closed_)
    return !failed_;
  // Set before the outcome is known, so a second Close neither flushes nor finishes again but
  // repeats the first result.
  closed_ = true;
  if (failed_)
    return false;
  out_.flush();
  if (!out_ || (file_ && !file_->Finish()))
    Fail();
  return !failed_;
}

}  // namespace host::midi

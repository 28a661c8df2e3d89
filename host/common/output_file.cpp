// SPDX-License-Identifier: GPL-3.0-or-later
// What an output is and how it is finished, the same on every system; the calls it makes
// of the system are output_file_system.hpp's.
#include "host/common/output_file.hpp"

#include <cstdio>

#include "host/common/output_file_system.hpp"

namespace host {

namespace {

namespace system = output_system;

// Writes an output through a buffered stream over a descriptor, either in place or under a
// temporary name moved to the target at the end. Open chooses the way, and an empty `temporary_`
// marks the in-place one from then on. Bytes gather in Buffer and go out when it fills, on a flush
// or before a seek; one failed write sticks and makes finishing fail. `done_` is set once the
// file's fate is settled, so the destructor's Discard then removes nothing.
constexpr std::size_t kBufferBytes = 64 * 1024;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The n-th hidden name of this process beside `target`: .NAME.PID-N.part.
std::filesystem::path TemporaryName(const std::filesystem::path& target, int n) {
  std::filesystem::path name(".");
  name += target.filename().native();
  name += "." + system::ProcessTag() + "-" + std::to_string(n) + ".part";
  return FolderOf(target) / name;
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& path,
                                             std::string& reason) {
  reason = OutputRefusal(path);
  if (!reason.empty())
    return nullptr;
  const std::filesystem::path target = OutputTarget(path);
  if (const int fd = system::OpenInPlace(path, target, reason); fd != system::kNotInPlace) {
    if (fd < 0)
      return nullptr;
    return std::unique_ptr<OutputFile>(new OutputFile(fd, target, {}));
  }
  // A hidden name of this process beside the target, never one that exists.
  for (int n = 0; n < 100; ++n) {
    const std::filesystem::path temporary = TemporaryName(target, n);
    const int fd = system::CreateTemporary(temporary, target, reason);
    // A taken name is negative too (-2, against -1 for a failure), so it has to be picked out
    // before the test below, which gives up.
    if (fd == system::kNameTaken)
      continue;
    if (fd < 0)
      return nullptr;
    return std::unique_ptr<OutputFile>(new OutputFile(fd, target, temporary));
  }
  reason = "cannot be written: too many unfinished files beside it";
  return nullptr;
}

OutputFile::OutputFile(int fd, std::filesystem::path target, std::filesystem::path temporary)
    : fd_(fd),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      buffer_(fd),
      stream_(&buffer_) {}

OutputFile::~OutputFile() {
  Discard();
}

bool OutputFile::Close() {
  if (fd_ < 0)
    return false;
  // A flush that fails does not skip the close, so the descriptor is not leaked. A failing close
  // counts as lost bytes too, since some file systems report a write error only there.
  const bool flushed = stream_.flush() && !buffer_.failed();
  const bool closed = system::Close(fd_);
  fd_ = -1;
  return flushed && closed;
}

bool OutputFile::Finish() {
  if (done_)
    return false;
  // Set before anything can fail: whatever happens below, a second Finish returns false, and this
  // call removes the temporary file itself.
  done_ = true;
  const bool written = Close();
  if (temporary_.empty())
    return written;
  if (written && system::Replace(temporary_, target_))
    return true;
  system::Remove(temporary_);
  return false;
}

OutputFile::Placed OutputFile::FinishWithoutReplacing(const std::filesystem::path& target) {
  if (done_)
    return Placed::kFailed;
  // After kTaken the file is already closed but `done_` is still false, so a retry skips this and
  // only tries the new name.
  if (fd_ >= 0 && !Close()) {
    Discard();
    return Placed::kFailed;
  }
  // Written in place, the bytes are already where they belong, and `target` is not used.
  if (temporary_.empty()) {
    done_ = true;
    return Placed::kDone;
  }
  switch (system::PlaceNew(temporary_, target)) {
    case system::Placing::kPlaced:
      done_ = true;
      return Placed::kDone;
    case system::Placing::kTaken:
      return Placed::kTaken;
    case system::Placing::kRefused:
      break;
  }
  Discard();
  return Placed::kFailed;
}

void OutputFile::Discard() {
  if (fd_ >= 0) {
    (void)system::Close(fd_);
    fd_ = -1;
  }
  // This also clears up after a kTaken that was never retried: closed, not done, its temporary
  // file still there.
  if (!done_ && !temporary_.empty())
    system::Remove(temporary_);
  done_ = true;
}

OutputFile::Buffer::Buffer(int fd) : fd_(fd), bytes_(kBufferBytes) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

// A write may take only part: if 40000 of 65536 bytes go out, the next turn offers the other
// 25536. Taking none counts as failure, which also keeps the loop from spinning. The buffer is
// emptied either way, so after a failure the rest is dropped.
bool OutputFile::Buffer::WriteOut() {
  const char* next = pbase();
  while (!failed_ && next < pptr()) {
    const long long n = system::Write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (n <= 0)
      failed_ = true;
    else
      next += n;
  }
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  return !failed_;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
  if (!WriteOut())
    return traits_type::eof();
  // The character that found the buffer full goes into the room just made; eof asks only for the
  // writing out.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int OutputFile::Buffer::sync() {
  return WriteOut() ? 0 : -1;
}

OutputFile::Buffer::pos_type OutputFile::Buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                         std::ios_base::openmode) {
  // Buffered bytes belong at the old position, so they go out before the descriptor moves. It also
  // makes a query of the current position count them.
  if (!WriteOut())
    return pos_type(off_type(-1));
  const int whence = dir == std::ios_base::beg   ? SEEK_SET
                     : dir == std::ios_base::cur ? SEEK_CUR
                                                 : SEEK_END;
  const long long at = system::Seek(fd_, static_cast<long long>(off), whence);
  return at < 0 ? pos_type(off_type(-1)) : pos_type(off_type(at));
}

OutputFile::Buffer::pos_type OutputFile::Buffer::seekpos(pos_type pos,
                                                         std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace host

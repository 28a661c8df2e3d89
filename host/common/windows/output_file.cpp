// SPDX-License-Identifier: GPL-3.0-or-later
// OutputFile on Windows: the same temporary file beside the target and the same move
// into its place, through the C run-time's descriptors on UTF-16 names and MoveFileExW
// (which replaces, or refuses a name that is taken). Windows has no FIFOs or devices
// among a user's files; access is left for the open to refuse.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/common/output_file.hpp"

namespace host {

namespace {

// Collects output in a 64 KiB stream buffer, writes it to a temporary file in the target's folder
// and gives it the target's name only once it has been written and closed without error. Open
// settles the target and creates the temporary; Finish or FinishWithoutReplacing closes and moves
// it; Discard, which the destructor also runs, deletes one that was never placed. An fd_ of -1
// means closed, and done_ means the temporary's fate is settled, so later calls leave the disk
// alone.
constexpr std::size_t kBufferBytes = 64 * 1024;

std::string Errno(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

// Follows links by hand, so that the later move replaces the file a link leads to and not the link
// itself. The limit of eight steps ends a loop of links. If the final clean-up of the path fails,
// the path reached so far is used.
std::filesystem::path OutputTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  std::error_code error;
  for (int depth = 0; depth < 8; ++depth) {
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
      break;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error)
      break;
    // A relative link counts from the folder that holds it: a link "a/b" to "c" leads to "a/c".
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved;
}

// An empty string means no objection. A target that does not exist yet passes the first two
// checks, and then only its folder has to be there.
std::string OutputRefusal(const std::filesystem::path& path) {
  const std::filesystem::path target = OutputTarget(path);
  std::error_code error;
  const auto status = std::filesystem::status(target, error);
  if (std::filesystem::is_directory(status))
    return "is a folder";
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return "is not a regular file";
  const std::filesystem::path folder = FolderOf(target);
  if (!std::filesystem::exists(folder, error))
    return "cannot be written: its folder cannot be used (No such file or directory)";
  if (!std::filesystem::is_directory(folder, error))
    return "cannot be written: " + folder.string() + " is not a folder";
  return {};
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& path,
                                             std::string& reason) {
  reason = OutputRefusal(path);
  if (!reason.empty())
    return nullptr;
  const std::filesystem::path target = OutputTarget(path);
  // For "song.wav" in process 1234 the first name tried is ".song.wav.1234-0.part"; the number
  // after the dash goes up to 99 while names are taken.
  const std::wstring stem = L"." + target.filename().wstring() + L"." + std::to_wstring(_getpid());
  for (int n = 0; n < 100; ++n) {
    const std::filesystem::path temporary =
        FolderOf(target) / (stem + L"-" + std::to_wstring(n) + L".part");
    // _O_EXCL makes the open fail with EEXIST on an existing file instead of sharing it, and
    // _O_BINARY keeps the run-time from turning each LF into CR LF.
    const int fd = ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd < 0) {
      reason = Errno("cannot be written");
      return nullptr;
    }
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
  const bool flushed = stream_.flush() && !buffer_.failed();
  // Kept apart from the flush result, so that the descriptor is closed even when the flush failed.
  const bool closed = ::_close(fd_) == 0;
  fd_ = -1;
  return flushed && closed;
}

bool OutputFile::Finish() {
  if (done_)
    return false;
  // Set before anything can fail: a second call returns false, and the destructor's Discard does
  // not delete the name again.
  done_ = true;
  const bool written = Close();
  if (temporary_.empty())
    return written;
  if (written && MoveFileExW(temporary_.c_str(), target_.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  (void)::_wunlink(temporary_.c_str());
  return false;
}

// On kTaken the temporary stays and done_ remains false, so the caller can try again with another
// name; fd_ is -1 by then and the close is skipped. Any other failure deletes the temporary.
OutputFile::Placed OutputFile::FinishWithoutReplacing(const std::filesystem::path& target) {
  if (done_)
    return Placed::kFailed;
  if (fd_ >= 0 && !Close()) {
    Discard();
    return Placed::kFailed;
  }
  if (temporary_.empty()) {
    done_ = true;
    return Placed::kDone;
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
  if (MoveFileExW(temporary_.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    done_ = true;
    return Placed::kDone;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
    return Placed::kTaken;
  Discard();
  return Placed::kFailed;
}

// Closes before deleting, because Windows does not delete a file that the run-time still holds
// open.
void OutputFile::Discard() {
  if (fd_ >= 0) {
    (void)::_close(fd_);
    fd_ = -1;
  }
  if (!done_ && !temporary_.empty())
    (void)::_wunlink(temporary_.c_str());
  done_ = true;
}

OutputFile::Buffer::Buffer(int fd) : fd_(fd), bytes_(kBufferBytes) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

// _write may take fewer bytes than asked, so the loop goes on from where it stopped. After a
// failure the buffer is emptied all the same and its bytes are lost; failed_ is what lets Close
// report it.
bool OutputFile::Buffer::WriteOut() {
  const char* next = pbase();
  while (!failed_ && next < pptr()) {
    const auto want = static_cast<unsigned>(pptr() - next);
    const int n = ::_write(fd_, next, want);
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
  // An eof argument asks only for the buffer to be emptied. Otherwise c becomes the first byte of
  // the emptied buffer.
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
  // The descriptor knows nothing of bytes still in the buffer. With 100 bytes written and 10
  // waiting, asking for the current position has to give 110, not 100.
  if (!WriteOut())
    return pos_type(off_type(-1));
  const int whence = dir == std::ios_base::beg   ? SEEK_SET
                     : dir == std::ios_base::cur ? SEEK_CUR
                                                 : SEEK_END;
  const long long at = ::_lseeki64(fd_, static_cast<long long>(off), whence);
  return at < 0 ? pos_type(off_type(-1)) : pos_type(off_type(at));
}

OutputFile::Buffer::pos_type OutputFile::Buffer::seekpos(pos_type pos,
                                                         std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace host

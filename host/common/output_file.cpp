// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

namespace host {

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

std::string Errno(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// What a regular file (or a name not taken yet) needs: a folder to write the temporary
// file in, and, over an existing file, leave to change it.
std::string RegularRefusal(const std::filesystem::path& target, bool exists) {
  if (exists && ::access(target.c_str(), W_OK) != 0)
    return Errno("cannot be written");
  const std::filesystem::path folder = FolderOf(target);
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0)
    return Errno("cannot be written: its folder cannot be used");
  if (!S_ISDIR(status.st_mode))
    return "cannot be written: " + folder.string() + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return Errno("cannot be written: its folder cannot be written");
  return {};
}

int OpenInPlace(const std::filesystem::path& target, bool append, std::string& reason) {
  // Never waits: a FIFO with no reader answers ENXIO at once.
  const int fd = ::open(target.c_str(),
                        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0));
  if (fd < 0) {
    reason =
        errno == ENXIO ? std::string("is a FIFO that nobody reads") : Errno("cannot be written");
    return -1;
  }
  // Written as an ordinary file from here on: a slow reader slows the writer.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// One link further, or nothing when `path` is no link.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
    return std::nullopt;
  const std::filesystem::path next = std::filesystem::read_symlink(path, error);
  if (error)
    return std::nullopt;
  return next.is_absolute() ? next : FolderOf(path) / next;
}

// A name of a descriptor the program already holds (/dev/stdout, /dev/fd/3,
// /proc/self/fd/1): whatever it stands for (a terminal, a pipe, the file the shell
// opened for `>` or `>>`) is written through it, after what is there, and never replaced.
bool NamesADescriptor(const std::filesystem::path& path) {
  std::optional<std::filesystem::path> hop = path;
  for (int depth = 0; hop && depth < 8; ++depth, hop = LinkTarget(*hop)) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(FolderOf(*hop), error);
    if (!error && folder.string().starts_with("/proc/"))
      return true;
  }
  return false;
}

}  // namespace

std::filesystem::path OutputTarget(const std::filesystem::path& path) {
  if (NamesADescriptor(path))
    return path;
  std::filesystem::path target = path;
  std::error_code error;
  // A few links deep at most: a loop of links is left to fail when opened.
  for (int depth = 0; depth < 8; ++depth) {
    const std::optional<std::filesystem::path> next = LinkTarget(target);
    if (!next)
      break;
    target = *next;
  }
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved;
}

std::string OutputRefusal(const std::filesystem::path& path) {
  const std::filesystem::path target = OutputTarget(path);
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno != ENOENT)
      return Errno("cannot be written");
    return RegularRefusal(target, false);
  }
  if (S_ISDIR(status.st_mode))
    return "is a folder";
  if (S_ISREG(status.st_mode))
    return NamesADescriptor(path) ? std::string() : RegularRefusal(target, true);
  if (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))
    return {};
  return "is not a regular file";
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& path,
                                             std::string& reason) {
  reason = OutputRefusal(path);
  if (!reason.empty())
    return nullptr;
  const std::filesystem::path target = OutputTarget(path);
  struct stat status {};
  const bool exists = ::stat(target.c_str(), &status) == 0;
  const bool descriptor = NamesADescriptor(path);
  if (exists && (!S_ISREG(status.st_mode) || descriptor)) {
    const int fd = OpenInPlace(target, descriptor, reason);
    if (fd < 0)
      return nullptr;
    return std::unique_ptr<OutputFile>(new OutputFile(fd, target, {}));
  }
  // A hidden name of this process beside the target, never one that exists.
  const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid());
  for (int n = 0; n < 100; ++n) {
    const std::filesystem::path temporary =
        FolderOf(target) / (stem + "-" + std::to_string(n) + ".part");
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd < 0) {
      reason = Errno("cannot be written");
      return nullptr;
    }
    if (exists)
      (void)::fchmod(fd, status.st_mode & 07777);  // the file it replaces keeps its mode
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
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return flushed && closed;
}

bool OutputFile::Finish() {
  if (done_)
    return false;
  done_ = true;
  const bool written = Close();
  if (temporary_.empty())
    return written;
  if (written && ::rename(temporary_.c_str(), target_.c_str()) == 0)
    return true;
  (void)::unlink(temporary_.c_str());
  return false;
}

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
  // A link fails where the name is taken, whoever takes it meanwhile (another window's
  // F12 in the same folder, say); the temporary name then goes.
  if (::link(temporary_.c_str(), target.c_str()) == 0) {
    done_ = true;
    (void)::unlink(temporary_.c_str());
    return Placed::kDone;
  }
  if (errno == EEXIST)
    return Placed::kTaken;
  Discard();
  return Placed::kFailed;
}

void OutputFile::Discard() {
  if (fd_ >= 0) {
    (void)::close(fd_);
    fd_ = -1;
  }
  if (!done_ && !temporary_.empty())
    (void)::unlink(temporary_.c_str());
  done_ = true;
}

OutputFile::Buffer::Buffer(int fd) : fd_(fd), bytes_(kBufferBytes) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

bool OutputFile::Buffer::WriteOut() {
  const char* next = pbase();
  while (!failed_ && next < pptr()) {
    const ssize_t n = ::write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (n < 0 && errno == EINTR)
      continue;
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
  if (!WriteOut())
    return pos_type(off_type(-1));
  const int whence = dir == std::ios_base::beg   ? SEEK_SET
                     : dir == std::ios_base::cur ? SEEK_CUR
                                                 : SEEK_END;
  const off_t at = ::lseek(fd_, static_cast<off_t>(off), whence);
  return at < 0 ? pos_type(off_type(-1)) : pos_type(off_type(at));
}

OutputFile::Buffer::pos_type OutputFile::Buffer::seekpos(pos_type pos,
                                                         std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
// OutputFile's calls on POSIX: open(2) never waiting, a new file's mode copied from the one
// it replaces, rename(2) to replace and link(2) to place a file where no file is.
#include "host/common/output_file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "host/common/output_file.hpp"

namespace host {

namespace {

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

namespace output_system {

int OpenInPlace(const std::filesystem::path& path, const std::filesystem::path& target,
                std::string& reason) {
  struct stat status {};
  const bool descriptor = NamesADescriptor(path);
  if (::stat(target.c_str(), &status) != 0 || (S_ISREG(status.st_mode) && !descriptor))
    return kNotInPlace;
  // Never waits: a FIFO with no reader answers ENXIO at once. A descriptor's name is
  // written after what is there.
  const int fd = ::open(target.c_str(),
                        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (descriptor ? O_APPEND : 0));
  if (fd < 0) {
    reason =
        errno == ENXIO ? std::string("is a FIFO that nobody reads") : Errno("cannot be written");
    return kFailed;
  }
  // Written as an ordinary file from here on: a slow reader slows the writer.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::string ProcessTag() {
  return std::to_string(::getpid());
}

int CreateTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    std::string& reason) {
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST)
    return kNameTaken;
  if (fd < 0) {
    reason = Errno("cannot be written");
    return kFailed;
  }
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0)
    (void)::fchmod(fd, status.st_mode & 07777);  // the file it replaces keeps its mode
  return fd;
}

long long Write(int fd, const char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n >= 0 || errno != EINTR)
      return n;
  }
}

long long Seek(int fd, long long offset, int whence) {
  return ::lseek(fd, static_cast<off_t>(offset), whence);
}

bool Close(int fd) {
  return ::close(fd) == 0;
}

bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  return ::rename(temporary.c_str(), target.c_str()) == 0;
}

Placing PlaceNew(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  // A link fails where the name is taken, whoever takes it meanwhile (another window's
  // F12 in the same folder, say); the temporary name then goes.
  if (::link(temporary.c_str(), target.c_str()) == 0) {
    (void)::unlink(temporary.c_str());
    return Placing::kPlaced;
  }
  return errno == EEXIST ? Placing::kTaken : Placing::kRefused;
}

void Remove(const std::filesystem::path& file) {
  (void)::unlink(file.c_str());
}

}  // namespace output_system

}  // namespace host

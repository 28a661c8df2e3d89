// SPDX-License-Identifier: GPL-3.0-or-later
// ReadInputFile's calls on POSIX: open(2) with O_NONBLOCK, fstat(2) on what was opened.
#include "host/common/input_file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host::input_system {

namespace {

// Opens a path, checks through the descriptor what it got, and reads from it, turning failures
// into a reason text. That text is built from errno, so it must be made before another system call
// can change it.
std::string Errno() {
  return std::string("cannot be read (") + std::strerror(errno) + ")";
}

}  // namespace

ReadHandle::~ReadHandle() {
  if (handle_ >= 0)
    ::close(static_cast<int>(handle_));
}

ReadHandle::Opened ReadHandle::Open(const std::filesystem::path& path, std::uintmax_t& size,
                                    std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      return Opened::kMissing;
    reason = Errno();
    return Opened::kFailed;
  }
  // Stored before the checks, so the destructor closes the descriptor on the early returns too.
  handle_ = fd;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    reason = Errno();
    return Opened::kFailed;
  }
  if (S_ISDIR(status.st_mode))
    return Opened::kFolder;
  if (!S_ISREG(status.st_mode))
    return Opened::kNotRegular;
  size = static_cast<std::uintmax_t>(status.st_size);
  return Opened::kOpen;
}

long long ReadHandle::Read(char* bytes, std::size_t size, std::string& reason) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), bytes, size);
    if (n >= 0)
      return n;
    // A signal that interrupts the read before any byte arrives is no failure; the read is tried
    // again.
    if (errno != EINTR) {
      reason = Errno();
      return -1;
    }
  }
}

}  // namespace host::input_system

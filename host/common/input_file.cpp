// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/common/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace host {

namespace {

std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0)
    return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

InputFile Refused(std::string reason) {
  InputFile file;
  file.status = InputFile::Status::kRefused;
  file.reason = std::move(reason);
  return file;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

InputFile ReadInputFile(const std::filesystem::path& path, std::uintmax_t max_bytes, bool read) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT)
      return {};
    return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0)
    return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
  if (S_ISDIR(status.st_mode))
    return Refused("is a folder");
  if (!S_ISREG(status.st_mode))
    return Refused("is not a regular file");
  const auto size = static_cast<std::uintmax_t>(status.st_size);
  const std::string too_large = "is larger than " + SizeText(max_bytes);
  if (size > max_bytes)
    return Refused(too_large);

  InputFile file;
  file.status = InputFile::Status::kRead;
  if (!read)
    return file;
  // Room for one byte past the size seen, so that a file growing past the limit while
  // it is read is caught rather than read on.
  file.bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t got = 0;
  while (true) {
    if (got == file.bytes.size()) {
      if (got > max_bytes)
        return Refused(too_large);
      file.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * got, max_bytes + 1)));
    }
    const ssize_t n = ::read(fd.get(), file.bytes.data() + got, file.bytes.size() - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return Refused(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (n == 0)
      break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes)
    return Refused(too_large);
  file.bytes.resize(got);
  return file;
}

}  // namespace host

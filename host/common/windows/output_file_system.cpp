// SPDX-License-Identifier: GPL-3.0-or-later
// OutputFile's calls on Windows: the C run-time's descriptors on UTF-16 names, and
// MoveFileExW, which replaces, or refuses a name that is taken. Windows has no FIFOs or
// devices among a user's files, so nothing is written in place; access is left for the
// open to refuse.
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "host/common/output_file.hpp"
#include "host/common/output_file_system.hpp"

namespace host {

namespace {

// Settles where output may go and wraps the system calls that put it there. OutputTarget resolves
// links and OutputRefusal checks the result; the output_system functions turn each call's outcome
// into a code the caller can act on. They keep no state, so the caller carries the descriptor and
// the temporary's path from CreateTemporary through Write and Close to Replace, PlaceNew or
// Remove. Close has to come before these last three, since Windows does not move or delete a file
// the run-time holds open.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::filesystem::path OutputTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  std::error_code error;
  // Eight steps at most, so that links pointing at each other cannot keep this running.
  for (int depth = 0; depth < 8; ++depth) {
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
      break;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error)
      break;
    // A relative link is resolved against its own folder, not the current one.
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved;
}

std::string OutputRefusal(const std::filesystem::path& path) {
  const std::filesystem::path target = OutputTarget(path);
  std::error_code error;
  const auto status = std::filesystem::status(target, error);
  // A status of "not found" passes this test and the next, so a new file is accepted as long as
  // its folder exists.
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

namespace output_system {

int OpenInPlace(const std::filesystem::path&, const std::filesystem::path&, std::string&) {
  return kNotInPlace;
}

std::string ProcessTag() {
  return std::to_string(_getpid());
}

int CreateTemporary(const std::filesystem::path& temporary, const std::filesystem::path&,
                    std::string& reason) {
  const int fd =
      ::_wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  // Told apart from other errors, with reason left untouched, because another name may still
  // succeed.
  if (fd < 0 && errno == EEXIST)
    return kNameTaken;
  if (fd < 0) {
    reason = std::string("cannot be written (") + std::strerror(errno) + ")";
    return kFailed;
  }
  return fd;
}

// The result may be less than size, in which case the caller has to write the rest itself; -1 is
// an error.
long long Write(int fd, const char* bytes, std::size_t size) {
  return ::_write(fd, bytes, static_cast<unsigned>(size));
}

long long Seek(int fd, long long offset, int whence) {
  return ::_lseeki64(fd, offset, whence);
}

bool Close(int fd) {
  return ::_close(fd) == 0;
}

// The write-through flag holds the call until the move has reached the disk. No copying is allowed
// for, so both paths must be on one volume.
bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  return MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

Placing PlaceNew(const std::filesystem::path& temporary, const std::filesystem::path& target) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken.
  if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
    return Placing::kPlaced;
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Placing::kTaken
                                                                     : Placing::kRefused;
}

void Remove(const std::filesystem::path& file) {
  (void)::_wunlink(file.c_str());
}

}  // namespace output_system

}  // namespace host

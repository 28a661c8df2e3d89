// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace host::output_system {

// What OutputFile (output_file.cpp) asks of the system, written once for POSIX
// (output_file_system.cpp) and once for Windows (windows/output_file_system.cpp): the
// shape of an output, its temporary name, its buffer and its finishing are the same on
// both; only these calls differ.

// Where `path` is written in place rather than under a temporary name (a device, a FIFO
// that someone reads, a name of a descriptor the program holds): the open descriptor, or
// kFailed with `reason`. kNotInPlace when `target` (OutputTarget(path)) is a regular file
// or not there yet.
inline constexpr int kNotInPlace = -2;
inline constexpr int kFailed = -1;
int OpenInPlace(const std::filesystem::path& path, const std::filesystem::path& target,
                std::string& reason);

// The process's id, for temporary names no other run takes.
std::string ProcessTag();

// A new file `temporary`, never one that exists, given the mode of `target` where that
// exists: its descriptor; kNameTaken when the name is taken, kFailed with `reason`.
inline constexpr int kNameTaken = -2;
int CreateTemporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                    std::string& reason);

// `size` bytes (or fewer) written: the count, or 0 or less when the file took none.
long long Write(int fd, const char* bytes, std::size_t size);
// lseek's: the position, or less than 0.
long long Seek(int fd, long long offset, int whence);
bool Close(int fd);

// `temporary` put in `target`'s place, replacing what is there.
bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& target);
// `temporary` put at `target` only where no file is: kPlaced, kTaken (the temporary file
// stays), or kRefused.
enum class Placing { kPlaced, kTaken, kRefused };
Placing PlaceNew(const std::filesystem::path& temporary, const std::filesystem::path& target);
void Remove(const std::filesystem::path& file);

}  // namespace host::output_system

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/dos_path.hpp"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "machine/ascii.hpp"
#include "machine/host_path.hpp"

namespace machine {

namespace {

namespace fs = std::filesystem;

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':';
}

// The characters DOS refuses in a name; a colon only stands right after a drive letter.
bool HasForbiddenCharacter(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Where char is signed, bytes from 128 up would be negative and count as control characters
    // without this cast.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 32)
      return true;
    switch (c) {
      case '"':
      case '+':
      case ',':
      case ';':
      case '<':
      case '=':
      case '>':
      case '[':
      case ']':
      case '|':
        return true;
      case ':':
        // "C:A" passes; "AB:C" and "1:X" do not.
        if (i != 1 || !HasDrive(name))
          return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// The folder's entry called `part`: the exact name when it is there, else the first, in
// name order, of those that differ from it only in case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& part) {
  std::error_code error;
  const fs::path exact = folder / PathFromUtf8(part);
  // symlink_status does not follow a link, so a link whose target is gone still counts as an
  // entry.
  if (fs::exists(fs::symlink_status(exact, error)))
    return exact;

  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = Utf8FromPath(it->path().filename());
    // Folders are listed in no fixed order, so the smallest name is kept: for "a.txt", "A.TXT"
    // wins over "A.txt". A listing that fails part-way leaves the best name so far.
    if (SameIgnoringCase(name, part) && (!best || name < *best))
      best = name;
  }
  if (!best)
    return std::nullopt;
  return folder / PathFromUtf8(*best);
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// The parts between the separators, each without the trailing blanks DOS ignores.
std::vector<std::string> SplitParts(std::string_view rest) {
  std::vector<std::string> parts;
  std::string part;
  auto finish = [&] {
    while (!part.empty() && part.back() == ' ') part.pop_back();
    parts.push_back(part);
    part.clear();
  };
  for (const char c : rest) {
    if (IsSeparator(c)) {
      finish();
    } else {
      part.push_back(c);
    }
  }
  // The last part is added even when empty, so the result has at least one part and "A\" ends in
  // an empty one.
  finish();
  return parts;
}

}  // namespace

DosPath ResolveDosName(std::string_view dos_name, const fs::path& base) {
  if (HasForbiddenCharacter(dos_name))
    return {DosPath::Status::kBadFileName, fs::path{}};

  std::string_view rest = dos_name;
  fs::path folder = base.empty() ? fs::path(".") : base;
  if (HasDrive(rest)) {
    if (UpperAscii(rest[0]) != 'C')
      return {DosPath::Status::kPathNotFound, PathFromUtf8(dos_name)};
    rest.remove_prefix(2);  // "C:NAME" is NAME in C:'s current folder, the game's
  }
  // The drive is gone by now, so "C:\X" and "\X" both start at the root, whatever `base` is.
  if (!rest.empty() && IsSeparator(rest.front()))
    folder = fs::path("/");
  std::error_code error;
  folder = fs::absolute(folder, error).lexically_normal();
  // Normalising "/games/." leaves "/games/", whose parent_path is only "/games". Dropping the
  // final separator here lets a later ".." really go up one folder.
  if (!folder.has_filename() && folder != folder.root_path())
    folder = folder.parent_path();
  if (error || !IsFolder(folder))
    return {DosPath::Status::kPathNotFound, folder};

  std::vector<std::string> parts = SplitParts(rest);
  // The last part is kept out of the walk because it alone may be missing or name a file.
  const std::string last = parts.back();
  parts.pop_back();
  if (last.empty())
    return {DosPath::Status::kBadFileName, folder};

  for (const std::string& part : parts) {
    if (part.empty() || part == ".")
      continue;  // "\" at the start, or doubled
    if (part == "..") {
      // The root's parent_path is the root itself, so going above it has to be refused explicitly.
      if (folder == folder.root_path())
        return {DosPath::Status::kPathNotFound, folder};
      folder = folder.parent_path();
      continue;
    }
    const std::optional<fs::path> entry = FindEntry(folder, part);
    if (!entry || !IsFolder(*entry))
      return {DosPath::Status::kPathNotFound, folder / PathFromUtf8(part)};
    folder = *entry;
  }

  if (last == "." || last == "..")
    return {DosPath::Status::kFolder, folder / PathFromUtf8(last)};
  const std::optional<fs::path> entry = FindEntry(folder, last);
  // The new name keeps the caller's spelling, while the folders before it have the host's;
  // Files::OpenByteFile creates the file at this path.
  if (!entry)
    return {DosPath::Status::kMissing, folder / PathFromUtf8(last)};
  if (IsFolder(*entry))
    return {DosPath::Status::kFolder, *entry};
  return {DosPath::Status::kFound, *entry};
}

}  // namespace machine

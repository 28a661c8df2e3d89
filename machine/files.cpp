// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/files.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <vector>

#include "machine/ascii.hpp"
#include "machine/dos_path.hpp"
#include "machine/host_path.hpp"
#include "machine/machine.hpp"

namespace machine {

namespace {

namespace fs = std::filesystem;

// The PC let a program hold a handful of files; the game needs two.
constexpr std::size_t kMaxOpenFiles = 15;
// A BASIC string holds at most this many bytes.
constexpr int kMaxReadCount = 32767;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

ErrorCode ErrorForErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorCode::kPermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return ErrorCode::kPathNotFound;
    case ENAMETOOLONG:
      return ErrorCode::kBadFileName;
    default:
      return ErrorCode::kPathFileAccessError;
  }
}

}  // namespace

// An open file read through a few cached blocks: content files fit in one, and a
// large song costs no more than the cache.
struct Files::OpenFile {
  static constexpr std::size_t kBlockSize = 64 * 1024;
  static constexpr std::size_t kMaxBlocks = 16;

  struct Block {
    std::uint64_t index = 0;
    std::vector<std::uint8_t> bytes;  // those the file holds; fewer at its end
    std::uint64_t last_use = 0;
  };

  FilePointer file;
  fs::path host_path;
  std::int64_t size = 0;  // as the file was when it was opened
  std::vector<Block> blocks;
  std::uint64_t uses = 0;

  // The byte at `offset`, 0 past the end; false after a read error.
  bool ByteAt(std::uint64_t offset, std::uint8_t& byte) {
    const std::uint64_t index = offset / kBlockSize;
    Block* block = Cached(index);
    if (block == nullptr) {
      block = Load(index);
      if (block == nullptr)
        return false;
    }
    block->last_use = ++uses;
    const auto at = static_cast<std::size_t>(offset % kBlockSize);  // below kBlockSize
    byte = at < block->bytes.size() ? block->bytes[at] : std::uint8_t{0};
    return true;
  }

 private:
  Block* Cached(std::uint64_t index) {
    for (Block& block : blocks) {
      if (block.index == index)
        return &block;
    }
    return nullptr;
  }

  Block* Load(std::uint64_t index) {
    Block* block = nullptr;
    if (blocks.size() < kMaxBlocks) {
      block = &blocks.emplace_back();
    } else {
      block = &*std::min_element(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
        return a.last_use < b.last_use;
      });
    }
    block->index = index;
    block->bytes.resize(kBlockSize);
    std::clearerr(file.get());
    const auto start = static_cast<long>(index * kBlockSize);
    std::size_t got = 0;
    if (std::fseek(file.get(), start, SEEK_SET) == 0) {
      got = std::fread(block->bytes.data(), 1, kBlockSize, file.get());
    }
    const bool failed = std::ferror(file.get()) != 0;
    block->bytes.resize(got);
    if (failed) {
      block->index = std::numeric_limits<std::uint64_t>::max();  // never found again
      return nullptr;
    }
    return block;
  }
};

Files::Files(Machine& machine, fs::path game_folder, fs::path working_directory)
    : machine_(machine),
      game_folder_(std::move(game_folder)),
      working_directory_(std::move(working_directory)) {}

Files::~Files() = default;

FileHandle Files::OpenByteFile(std::string_view dos_name) {
  // The song named on the command line is the player's file, found from where the
  // player started the program; the game's own names start in the game folder.
  const bool from_command_line = !dos_name.empty() && dos_name == machine_.CommandTail();
  const DosPath where =
      ResolveDosName(dos_name, from_command_line ? working_directory_ : game_folder_);
  const std::string host_name = Utf8FromPath(where.host_path);
  switch (where.status) {
    case DosPath::Status::kBadFileName:
      machine_.FatalError(ErrorCode::kBadFileName, Service::kOpenByteFile, Quoted(dos_name));
    case DosPath::Status::kPathNotFound:
      machine_.FatalError(ErrorCode::kPathNotFound, Service::kOpenByteFile, host_name);
    case DosPath::Status::kFolder:
      machine_.FatalError(ErrorCode::kPathFileAccessError, Service::kOpenByteFile, host_name);
    case DosPath::Status::kMissing:
    case DosPath::Status::kFound:
      break;
  }
  if (open_.size() >= kMaxOpenFiles) {
    machine_.FatalError(ErrorCode::kTooManyFiles, Service::kOpenByteFile, host_name);
  }
  machine_.host().TextWritten({TextEvent::Kind::kFileOpen, 0, 0, dos_name, false});

  if (where.status == DosPath::Status::kMissing) {
    // DOS creates a file it is asked to open and cannot find; it stays, empty.
    FilePointer created(OpenHostFile(where.host_path, "wb"));
    if (!created) {
      machine_.FatalError(ErrorForErrno(errno), Service::kOpenByteFile, host_name);
    }
  } else {
    // Only plain files: a device or a pipe could block the game or never end.
    std::error_code error;
    if (!fs::is_regular_file(where.host_path, error)) {
      machine_.FatalError(ErrorCode::kPathFileAccessError, Service::kOpenByteFile, host_name);
    }
  }

  FilePointer file(OpenHostFile(where.host_path, "rb"));
  if (!file)
    machine_.FatalError(ErrorForErrno(errno), Service::kOpenByteFile, host_name);

  auto open = std::make_unique<OpenFile>();
  if (std::fseek(file.get(), 0, SEEK_END) == 0)
    open->size = std::max(std::ftell(file.get()), 0L);
  open->file = std::move(file);
  open->host_path = where.host_path;
  if (machine_.config().file_observer)
    machine_.config().file_observer(where.host_path);
  const FileHandle handle = next_handle_++;
  open_.emplace(handle, std::move(open));
  return handle;
}

std::string Files::ReadByteAt(FileHandle handle, std::int32_t position, int count) {
  const auto it = open_.find(handle);
  if (it == open_.end()) {
    machine_.FatalError(ErrorCode::kBadFileNameOrNumber, Service::kReadByteAt,
                        "file number " + std::to_string(handle));
  }
  OpenFile& open = *it->second;
  if (position < 1) {
    machine_.FatalError(ErrorCode::kBadRecordNumber, Service::kReadByteAt,
                        Utf8FromPath(open.host_path));
  }
  if (count > kMaxReadCount) {
    machine_.FatalError(ErrorCode::kIllegalFunctionCall, Service::kReadByteAt,
                        Utf8FromPath(open.host_path));
  }

  std::string bytes(static_cast<std::size_t>(std::max(count, 0)), '\0');
  const auto first = static_cast<std::uint64_t>(position) - 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::uint8_t byte = 0;
    if (!open.ByteAt(first + i, byte)) {
      machine_.FatalError(ErrorCode::kPathFileAccessError, Service::kReadByteAt,
                          Utf8FromPath(open.host_path));
    }
    bytes[i] = static_cast<char>(byte);
  }
  return bytes;
}

void Files::CloseFile(FileHandle handle) {
  open_.erase(handle);
}

void Files::CloseAll() {
  open_.clear();
}

std::int64_t Files::SizeOf(FileHandle handle) const {
  const auto it = open_.find(handle);
  return it == open_.end() ? 0 : it->second->size;
}

std::string Files::HostPathOf(FileHandle handle) const {
  const auto it = open_.find(handle);
  return it == open_.end() ? std::string{} : Utf8FromPath(it->second->host_path);
}

}  // namespace machine

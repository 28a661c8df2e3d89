// Placeholder until the real service lands; delete this file with it.
#include <algorithm>

#include "machine/machine.hpp"

namespace machine {

// Answers the file service's calls without touching the disk: opening gives handle 0, sizes are 0
// and reads give zero bytes.
struct Files::OpenFile {};
Files::Files(Machine& machine, std::filesystem::path game_folder,
             std::filesystem::path working_directory)
    : machine_(machine),
      game_folder_(std::move(game_folder)),
      working_directory_(std::move(working_directory)) {}
Files::~Files() = default;
FileHandle Files::OpenByteFile(std::string_view) { return 0; }
std::string Files::ReadByteAt(FileHandle, std::int32_t, int count) {
  // A negative count becomes 0 first, because cast straight to size_t it would turn into a huge
  // length.
  return std::string(static_cast<std::size_t>(std::max(count, 0)), '\0');
}
void Files::CloseFile(FileHandle) {}
void Files::CloseAll() {}
std::int64_t Files::SizeOf(FileHandle) const { return 0; }
std::string Files::HostPathOf(FileHandle) const { return {}; }

}  // namespace machine

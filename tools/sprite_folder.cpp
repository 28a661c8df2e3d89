// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sprite_folder.hpp"

#include <optional>

#include "machine/ascii.hpp"
#include "machine/host_path.hpp"
#include "tools/byte_file.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_convert.hpp"
#include "tools/tool_error.hpp"

namespace tools {
namespace {

// Finds a sprite's file in a folder and decodes it, whichever of two formats it is in. FindFile
// tries the name as written, then scans the folder ignoring ASCII case. LoadSpriteFromFolder asks
// it for the .spr first and the .png second, and a file that is found but refused ends the load
// with an error instead of trying the other format.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder,
                                              const std::string& file_name) {
  const std::filesystem::path exact = folder / file_name;
  std::error_code ec;
  if (std::filesystem::is_regular_file(exact, ec))
    return exact;
  // With the error code given, a folder that cannot be opened yields no entries, so the result is
  // "not found" and not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (machine::LowerAscii(machine::Utf8FromPath(entry.path().filename())) ==
            machine::LowerAscii(file_name) &&
        entry.is_regular_file(ec)) {
      return entry.path();
    }
  }
  return std::nullopt;
}

}  // namespace

Sprite LoadSpriteFromFolder(const std::filesystem::path& folder, std::string_view name,
                            std::vector<std::string>& warnings) {
  const std::string base(name);
  if (const auto spr = FindFile(folder, base + ".spr")) {
    return DecodeSpr(ReadFileBytes(*spr), spr->string(), warnings);
  }
  if (const auto png = FindFile(folder, base + ".png")) {
    return SpriteFromPng(DecodePng(ReadFileBytes(*png), png->string()), png->string());
  }
  throw ToolError(folder.string() + ": no " + base + ".spr or " + base + ".png in this folder");
}

}  // namespace tools

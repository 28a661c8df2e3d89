// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/sprites.hpp"
#include "tools/byte_file.hpp"
#include "tools/picture_convert.hpp"
#include "tools/picture_file.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_convert.hpp"
#include "tools/sprite_file.hpp"

namespace {

namespace fs = std::filesystem;

// Checks the art and levels in the source tree against the tools' converters and the game folder
// made by the build. Each PNG is decoded, encoded to the game's format, decoded again and compared
// by colour, then the encoded bytes are compared with the built file if there is one. The level
// file goes through no conversion and is compared directly.
const fs::path kContent = fs::path(D2_SOURCE_DIR) / "content";
const fs::path kData = fs::path(D2_BINARY_DIR) / "data";

std::vector<fs::path> PngsIn(const fs::path& folder) {
  std::vector<fs::path> found;
  // With the error code, a missing folder gives an empty list instead of an exception, and the
  // tests that loop over it have nothing to check.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".png")
      found.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the failures come in the same order on each run.
  std::sort(found.begin(), found.end());
  return found;
}

bool Known(const fs::path& png, const std::vector<std::string>& names) {
  // The match is exact, case included, and uses the name without its extension.
  return std::find(names.begin(), names.end(), png.stem().string()) != names.end();
}

// Every sprite the art holds converts, round-trips to the same colours, and matches
// the file the build put into the game folder.
TEST(ShippedContent, SpritesRoundTripAndMatchTheGameFolder) {
  std::vector<std::string> names;
  // The names come from the game's own sprite table, so a sprite added there is accepted here
  // without a change.
  for (const gfx::SpriteFile& sprite : gfx::kSpriteFiles) names.emplace_back(sprite.name);
  for (const fs::path& png_path : PngsIn(kContent / "sprites")) {
    SCOPED_TRACE(png_path.string());
    EXPECT_TRUE(Known(png_path, names)) << "the game loads no sprite of this name";
    const tools::PngImage png = tools::DecodePng(tools::ReadFileBytes(png_path), png_path.string());
    const tools::Bytes spr = tools::EncodeSpr(tools::SpriteFromPng(png, png_path.string()));
    std::vector<std::string> warnings;
    const tools::Sprite back = tools::DecodeSpr(spr, "spr", warnings);
    EXPECT_TRUE(warnings.empty());
    // Decoded colours are compared, not PNG bytes, because the same image can be stored in
    // different PNG files.
    EXPECT_EQ(tools::DecodePng(tools::SpriteToPng(back), "back").colours, png.colours);
    const fs::path built = kData / "sprites" / (png_path.stem().string() + ".spr");
    // A sprite without a built file still gets the round-trip checks; only the comparison with the
    // build is skipped.
    if (fs::exists(built)) {
      EXPECT_EQ(tools::ReadFileBytes(built), spr);
    }
  }
}

TEST(ShippedContent, PicturesRoundTripAndMatchTheGameFolder) {
  // Unlike the sprite names, this list is written out by hand and has to follow any change to the
  // picture names.
  const std::vector<std::string> names = {"OPresent", "Title", "Story", "Gameover", "Complete"};
  for (const fs::path& png_path : PngsIn(kContent / "screen")) {
    SCOPED_TRACE(png_path.string());
    EXPECT_TRUE(Known(png_path, names)) << "the game shows no picture of this name";
    const tools::PngImage png = tools::DecodePng(tools::ReadFileBytes(png_path), png_path.string());
    const tools::Bytes dmp = tools::EncodeDmp(tools::PictureFromPng(png, png_path.string()));
    std::vector<std::string> warnings;
    const tools::Picture back = tools::DecodeDmp(dmp, "dmp", warnings);
    EXPECT_TRUE(warnings.empty());
    const tools::PngImage shown =
        tools::DecodePng(tools::PictureToPng(back, tools::PictureColours::kStored), "back");
    // The colours are those of the palette stored in the file, so a change to either the palette
    // or the pixels shows up here.
    EXPECT_EQ(shown.colours, png.colours);
    const fs::path built = kData / "screen" / (png_path.stem().string() + ".dmp");
    if (fs::exists(built)) {
      EXPECT_EQ(tools::ReadFileBytes(built), dmp);
    }
  }
}

// Line ends count too: a copy that turned CR LF into LF would fail.
TEST(ShippedContent, TheGameFolderHoldsTheLevelFileAsItStands) {
  EXPECT_EQ(tools::ReadFileBytes(kData / "levels" / "Levels.txt"),
            tools::ReadFileBytes(kContent / "levels" / "Levels.txt"));
}

}  // namespace

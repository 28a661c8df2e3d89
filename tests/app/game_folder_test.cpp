// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_folder.hpp"

#include <gtest/gtest.h>

#include "tests/support/test_machine.hpp"

namespace {

using testing_support::TempFolder;

// Checks how a game folder is recognised and how one is chosen, on temporary folders that
// MakeFolders fills with empty directories.
void MakeFolders(const TempFolder& folder, std::initializer_list<const char*> names) {
  for (const char* name : names) std::filesystem::create_directories(folder.path() / name);
}

TEST(GameFolder, HoldsTheGameWithAllFourFoldersInAnyCase) {
  TempFolder mixed, missing, files_only;
  MakeFolders(mixed, {"Screen", "SPRITES", "levels", "Music"});
  EXPECT_TRUE(app::HoldsGame(mixed.path()));
  MakeFolders(missing, {"screen", "sprites", "levels"});
  EXPECT_FALSE(app::HoldsGame(missing.path()));
  MakeFolders(files_only, {"screen", "sprites", "levels"});
  // The name is right but it is a regular file, so three folders and a file do not count as the
  // game.
  files_only.Write("music", "not a folder");
  EXPECT_FALSE(app::HoldsGame(files_only.path()));
  EXPECT_FALSE(app::HoldsGame(mixed.path() / "nowhere"));
}

TEST(GameFolder, DataWinsThenTheWorkingDirectoryThenTheInstalledFolder) {
  TempFolder game, empty;
  MakeFolders(game, {"screen", "sprites", "levels", "music"});
  const std::filesystem::path installed = "/usr/share/dravick2";
  // An absolute path replaces the left side of a path join, so /x/y comes back unchanged, while
  // the relative one below lands under the working directory.
  EXPECT_EQ(app::ChooseGameFolder(std::filesystem::path("/x/y"), game.path(), installed), "/x/y");
  EXPECT_EQ(app::ChooseGameFolder(std::filesystem::path("rel"), game.path(), installed),
            game.path() / "rel");
  EXPECT_EQ(app::ChooseGameFolder(std::nullopt, game.path(), installed), game.path());
  EXPECT_EQ(app::ChooseGameFolder(std::nullopt, empty.path(), installed), installed);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "tests/machine/expect_fatal.hpp"
#include "tests/support/test_machine.hpp"
#include "tests/support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::ExpectFatal;
using testing_support::TempFolder;
using testing_support::TestMachine;

machine::MachineConfig InFolder(const TempFolder& game, const fs::path& working = {}) {
  machine::MachineConfig config;
  config.game_folder = game.path();
  // Unless a test names a working directory, both folders are the same and relative names have
  // just one place to be found.
  config.working_directory = working.empty() ? game.path() : working;
  return config;
}

TEST(Files, ReadsGiveZeroBytesAtAndPastTheEnd) {
  TempFolder game;
  game.Write("levels/Levels.txt", "abcdef");
  TestMachine t(InFolder(game));
  machine::Files& files = t.m->files();
  const machine::FileHandle file = files.OpenByteFile(".\\levels\\Levels.txt");
  // Positions count from 1. The file has six bytes, so 7 is the first position past the end, and
  // four bytes from 5 are "ef" and two zero bytes.
  EXPECT_EQ(files.ReadByteAt(file, 1, 1), "a");
  EXPECT_EQ(files.ReadByteAt(file, 7, 1), std::string(1, '\0'));
  EXPECT_EQ(files.ReadByteAt(file, 5, 4), std::string("ef\0\0", 4));
  EXPECT_EQ(files.ReadByteAt(file, 2'000'000'000, 2), std::string(2, '\0'));
  // A count of zero or less gives an empty string and does not stop the program, unlike a position
  // of 0.
  EXPECT_EQ(files.ReadByteAt(file, 3, 0), "");
  EXPECT_EQ(files.ReadByteAt(file, 3, -1), "");
  EXPECT_EQ(files.SizeOf(file), 6);
  EXPECT_EQ(files.HostPathOf(file), (game.path() / "levels" / "Levels.txt").string());
  files.CloseFile(file);
  files.CloseFile(file);  // closing a closed file does nothing
  EXPECT_EQ(files.HostPathOf(file), "");
  EXPECT_EQ(files.SizeOf(file), 0);
}

TEST(Files, LargeFilesReadTheSameThroughTheCache) {
  TempFolder game;
  std::string bytes(3 * 1024 * 1024 + 7, '\0');
  // With i * 7 alone the pattern would repeat every 256 bytes, and a read from the wrong block
  // could pass. The slow i / 251 term makes bytes 65536 apart differ, by 5 or 6 modulo 256.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  game.Write("music/BIG.MID", bytes);
  TestMachine t(InFolder(game));
  machine::Files& files = t.m->files();
  const machine::FileHandle file = files.OpenByteFile("music\\big.mid");
  // Forwards, backwards and across block edges, more blocks than the cache keeps.
  std::vector<std::int32_t> positions;
  // The step is three short of 65536, so reads drift across the block edges. The second position,
  // 65534, covers offsets 65533 to 65536 and so straddles the edge at 65536.
  for (std::int32_t p = 1; p <= static_cast<std::int32_t>(bytes.size()); p += 65536 - 3)
    positions.push_back(p);
  const std::vector<std::int32_t> forwards = positions;
  // The way back is shifted by one byte, so it does not simply repeat the reads of the way out.
  for (auto it = forwards.rbegin(); it != forwards.rend(); ++it) positions.push_back(*it + 1);
  for (const std::int32_t p : positions) {
    const auto at = static_cast<std::size_t>(p - 1);
    std::string expected = bytes.substr(at, 4);
    expected.resize(4, '\0');
    ASSERT_EQ(files.ReadByteAt(file, p, 4), expected) << p;
  }
}

TEST(Files, NamesMatchWithoutCaseAndAnExactMatchWins) {
  TempFolder game;
  // These two names differ only in case, so the test needs a host file system that tells them
  // apart.
  game.Write("Sprites/hero.spr", "lower");
  game.Write("Sprites/HERO.SPR", "upper");
  game.Write("Sprites/Wall1.spr", "wall");
  TestMachine t(InFolder(game));
  machine::Files& files = t.m->files();
  // Five bytes are read whatever the file's length, so a four-letter text comes back with a zero
  // byte, which is cut off here. Closing each file keeps the number of open files down.
  auto first_bytes = [&](std::string_view name) {
    const machine::FileHandle file = files.OpenByteFile(name);
    std::string text = files.ReadByteAt(file, 1, 5);
    files.CloseFile(file);
    return text.substr(0, text.find('\0'));
  };
  EXPECT_EQ(first_bytes(".\\sprites\\hero.spr"), "lower");
  EXPECT_EQ(first_bytes("SPRITES\\HERO.SPR"), "upper");
  // Upper-case letters sort before lower-case ones, so HERO.SPR comes before hero.spr.
  EXPECT_EQ(first_bytes("sprites/Hero.Spr"), "upper") << "no exact match: the first in name order";
  EXPECT_EQ(first_bytes("SPRITES\\WALL1.SPR   "), "wall") << "DOS ignores trailing blanks";
  EXPECT_EQ(first_bytes("sprites\\..\\Sprites\\.\\wall1.SPR"), "wall");
  // After the drive letter the path is taken from the host's root, and its folders are matched
  // without case as well.
  EXPECT_EQ(first_bytes("C:" + (game.path() / "sprites" / "WALL1.spr").string()), "wall");
}

TEST(Files, AMissingFileInAnExistingFolderIsCreatedEmpty) {
  TempFolder game;
  fs::create_directories(game.path() / "Levels");
  TestMachine t(InFolder(game));
  machine::Files& files = t.m->files();
  const machine::FileHandle file = files.OpenByteFile(".\\levels\\Levels.txt");
  // A newly created file has no bytes, so the read is wholly past the end and gives zeros.
  EXPECT_EQ(files.ReadByteAt(file, 1, 4), std::string(4, '\0'));
  files.CloseAll();
  // The file must land in the existing "Levels", although the name asked for "levels".
  EXPECT_TRUE(fs::is_regular_file(game.path() / "Levels" / "Levels.txt"));
  EXPECT_EQ(fs::file_size(game.path() / "Levels" / "Levels.txt"), 0u);
}

TEST(Files, TheCommandLineSongStartsInTheWorkingDirectory) {
  TempFolder game, working;
  // Both folders hold a file of the same name, so only the contents tell which one was opened.
  game.Write("song.mid", "game");
  working.Write("song.mid", "mine");
  machine::MachineConfig config = InFolder(game, working.path());
  config.command_line_tail = "   song.mid  ";
  TestMachine t(config);
  // Leading blanks are dropped, trailing ones stay, and the letters become upper case.
  EXPECT_EQ(t.m->CommandTail(), "SONG.MID  ");
  machine::Files& files = t.m->files();
  EXPECT_EQ(files.ReadByteAt(files.OpenByteFile(t.m->CommandTail()), 1, 4), "mine");
  EXPECT_EQ(files.ReadByteAt(files.OpenByteFile("song.mid"), 1, 4), "game");
  // Only a..z are upper-cased: both ends of the range, and nothing next to it.
  config.command_line_tail = " `az{ AZ@[ ";
  // The backquote and the opening brace are the neighbours of a and z, so a range one too wide
  // would change them.
  EXPECT_EQ(TestMachine(config).m->CommandTail(), "`AZ{ AZ@[ ");
}

TEST(Files, AMissingFolderIsPathNotFound) {
  TempFolder game;
  game.Write("music/x.mid", "");
  for (const std::string_view name :
       {"nofolder\\x.mid", "music\\x.mid\\y.mid", "D:\\music\\x.mid", "D:music\\x.mid",
        "\\..\\tmp"}) {  // only drive C:, and nothing above the root
    // A fatal error ends the machine's run, so each name gets a machine of its own.
    TestMachine t(InFolder(game));
    ExpectFatal(t, "Path not found", [&] { t.m->files().OpenByteFile(name); });
  }
  TestMachine t(InFolder(game));
  ExpectFatal(t, "Path not found", [&] { t.m->files().OpenByteFile("NOFOLDER\\x.mid"); });
  const std::string line = t.diagnostics.str();
  // The host path keeps the spelling that was asked for, since no folder matched it.
  EXPECT_NE(line.find((game.path() / "NOFOLDER").string()), std::string::npos)
      << "the stderr line names the file: " << line;
  // Only a missing file is created, never the folder it would go in.
  EXPECT_FALSE(fs::exists(game.path() / "NOFOLDER"));
}

TEST(Files, ForbiddenCharactersAreBadFileName) {
  TempFolder game;
  // A colon is refused unless exactly one letter stands before it. Control characters are tried at
  // both ends, 0x01 and 0x1F, and the last two names have no file part.
  for (const std::string_view name :
       {"a\"b", "a+b", "a,b", "a;b", "a<b", "a=b", "a>b", "a[b", "a]b", "a|b", "ab:c", ":ab",
        "a\x01z", "a\x1Fz", "", "music\\"}) {
    TestMachine t(InFolder(game));
    ExpectFatal(t, "Bad file name", [&] { t.m->files().OpenByteFile(name); });
  }
  EXPECT_TRUE(fs::is_empty(game.path())) << "nothing is created for a refused name";
}

TEST(Files, MisuseStopsTheProgramNamingTheFile) {
  TempFolder game;
  game.Write("screen/Title.dmp", "DM");
  {
    TestMachine t(InFolder(game));
    const machine::FileHandle file = t.m->files().OpenByteFile("screen\\Title.dmp");
    // Position 0 lies before the first byte and stops the program, whereas a position past the end
    // only reads zeros.
    ExpectFatal(t, "Bad record number", [&] { t.m->files().ReadByteAt(file, 0, 1); });
    EXPECT_NE(t.diagnostics.str().find("Title.dmp"), std::string::npos) << t.diagnostics.str();
    EXPECT_EQ(t.m->files().HostPathOf(file), "") << "the stop closes every file";
  }
  {
    TestMachine t(InFolder(game));
    ExpectFatal(t, "Path/File access error", [&] { t.m->files().OpenByteFile("screen"); });
  }
  {
    TestMachine t(InFolder(game));
    // No file was opened on this machine, so 42 is a handle it never gave out.
    ExpectFatal(t, "Bad file name or number", [&] { t.m->files().ReadByteAt(42, 1, 1); });
  }
  {
    // DOS gave a program 15 files; the 16th open stops it.
    TestMachine t(InFolder(game));
    // The limit counts open handles, not different files: the same file opened 15 times without a
    // close uses them all.
    for (int i = 0; i < 15; ++i) t.m->files().OpenByteFile("screen\\Title.dmp");
    ExpectFatal(t, "Too many files", [&] { t.m->files().OpenByteFile("screen\\Title.dmp"); });
  }
}

TEST(Files, AFolderThatRefusesCreationIsPermissionDenied) {
  // Root is not held back by permission bits, so the refusal can only be seen as an ordinary user.
  testing_support::AsUnprivilegedUser([] {
    TempFolder game;
    fs::create_directories(game.path() / "levels");
    // Without write permission the folder can still be listed and entered, so the lookup succeeds
    // and only the creation fails.
    fs::permissions(game.path() / "levels", fs::perms::owner_read | fs::perms::owner_exec);
    TestMachine t(InFolder(game));
    ExpectFatal(t, "Permission denied", [&] { t.m->files().OpenByteFile("levels\\Levels.txt"); });
    fs::permissions(game.path() / "levels", fs::perms::owner_all);
  });
}

}  // namespace

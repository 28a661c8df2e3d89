// SPDX-License-Identifier: GPL-3.0-or-later
// The levels reached, kept between runs: --continue and --level, and replays that stay
// as they were recorded.
#include "app/progress.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <chrono>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/environment.hpp"
#include "app/game_folder.hpp"
#include "app/program.hpp"
#include "host/common/state_file.hpp"
#include "host/common/state_folder_lock.hpp"
#include "tests/support/game_folder.hpp"
#include "tests/support/read_file.hpp"
#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using testing_support::TempFolder;

TEST(Progress, StartsOnALevelReachedAndNoFurtherThanTheFileGoes) {
  struct Case {
    // What the command line asked for, 0 being --continue; the highest level reached; and the
    // number of levels in the game's file, 0 if it could not be read.
    int asked, reached, levels;
    int level;  // 0: refused
  };
  // --continue is cut down to what exists: 8 reached with 3 levels starts on 3. A level asked for
  // by number is never cut down but refused, whether it lies past the level reached, as 6 after 5,
  // or past the end of the file, as 4 of 3.
  for (const Case& c : {
           Case{0, 1, 8, 1},  // --continue with nothing reached
           Case{0, 5, 8, 5},
           Case{0, 8, 3, 3},  // a level set with fewer levels
           Case{0, 5, 0, 5},  // an unreadable level file limits nothing
           Case{1, 1, 8, 1},
           Case{4, 5, 8, 4},
           Case{5, 5, 8, 5},
           Case{6, 5, 8, 0},
           Case{4, 8, 3, 0},
       }) {
    const app::StartLevel start = app::ChooseStartLevel(c.asked, c.reached, c.levels);
    const std::string what = "asked " + std::to_string(c.asked) + " reached " +
                             std::to_string(c.reached) + " levels " + std::to_string(c.levels);
    if (c.level == 0) {
      EXPECT_NE(start.error, "") << what;
      // The message must repeat the option with its number, so the player sees which request was
      // refused.
      EXPECT_NE(start.error.find("--level " + std::to_string(c.asked)), std::string::npos);
    } else {
      EXPECT_EQ(start.error, "") << what;
      EXPECT_EQ(start.level, c.level) << what;
    }
  }
}

// Raising is the only change allowed: keeping 2 after 3 reports success and leaves 3. A file that
// is missing or makes no sense reads as level 1, and the first write creates the state folder too.
TEST(Progress, IsOnlyEverRaised) {
  TempFolder work;
  const auto file = work.path() / "state" / "progress";
  EXPECT_EQ(app::ReadLevelReached(file), 1);
  EXPECT_EQ(app::KeepLevelReached(file, 3), "");
  EXPECT_EQ(app::KeepLevelReached(file, 2), "");
  EXPECT_EQ(app::ReadLevelReached(file), 3);
  EXPECT_EQ(app::KeepLevelReached(file, 4), "");
  EXPECT_EQ(app::ReadLevelReached(file), 4);
  work.Write("state/progress", "level = banana\n");
  EXPECT_EQ(app::ReadLevelReached(file), 1);
}

TEST(Progress, CountsTheLevelsAsTheGameFindsThem) {
  struct Case {
    std::string levels;
    int count;
  };
  // In the second text levels 1 and 2 are each followed by another number line; the third is not,
  // and so it is left out of the count.
  for (const Case& c : {
           Case{testing_support::TwoLevels(), 2},
           Case{"1\r\n#S#\r\n2\r\n#S#\r\n3\r\n#S#\r\n", 2},  // level 3 has no end
           Case{"no levels here", 0},
       }) {
    TempFolder game;
    game.Write("LEVELS/levels.TXT", c.levels);  // found as the game finds it, without case
    EXPECT_EQ(app::LevelsInGameFolder(game.path()), c.count) << c.levels;
  }
  // A folder without a level file gives 0, the same number ChooseStartLevel takes to mean no
  // limit.
  TempFolder empty;
  EXPECT_EQ(app::LevelsInGameFolder(empty.path()), 0);
}

TEST(Progress, ThePicturesFolderIsWhereXdgUserDirSaysItIs) {
  const std::filesystem::path home = "/home/ann";
  struct Case {
    std::string user_dirs;
    // Null when the variable is not set at all.
    const char* variable;
    std::filesystem::path folder;
  };
  // Only absolute paths count, with $HOME filled in first. A relative one in the file is passed
  // over for the variable, and a relative variable for Pictures in the home folder.
  for (const Case& c : {
           Case{"", nullptr, "/home/ann/Pictures"},
           Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr, "/home/ann/Bilder"},
           Case{"# x\nXDG_DESKTOP_DIR=\"$HOME/D\"\n  XDG_PICTURES_DIR=\"/srv/pics\"\n", nullptr,
                "/srv/pics"},
           Case{"XDG_PICTURES_DIR=\"relative\"\n", "/media/pics", "/media/pics"},
           Case{"", "not/absolute", "/home/ann/Pictures"},
       }) {
    EXPECT_EQ(app::PicturesFolder(home, c.user_dirs, c.variable), c.folder) << c.user_dirs;
  }
}

TEST(Progress, AnOddUserDirsFileIsNotReadAtStart) {
  // Read at every start, --version too: a FIFO there would hold it, /dev/zero fill memory.
  TempFolder work;
  std::filesystem::create_directories(work.path() / "config");
  const auto user_dirs = work.path() / "config" / "user-dirs.dirs";
  // These belong to the whole process and so to every test that runs after this one; their values
  // are kept and put back at the end.
  const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
  std::vector<std::optional<std::string>> saved;
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    // getenv gives null for a variable that is not set. That is kept apart from an empty value, so
    // it can be unset again and not set to nothing.
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
  }
  ::setenv("HOME", work.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (work.path() / "config").c_str(), 1);
  ::unsetenv("XDG_PICTURES_DIR");
  for (const bool fifo : {true, false}) {
    // Clears what the last round left, as neither mkfifo nor create_symlink replaces an existing
    // name. For the link this removes the link itself, not what it points to.
    std::filesystem::remove(user_dirs);
    if (fifo)
      ASSERT_EQ(::mkfifo(user_dirs.c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", user_dirs);
    // Getting an answer at all is half of the test, since opening the FIFO for reading without a
    // writer would block. The odd file is passed over, and the folder comes from HOME.
    EXPECT_EQ(app::Environment::OfThisProcess().screenshot_folder,
              work.path() / "Pictures" / "Dravick 2");
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    if (saved[i])
      ::setenv(kVariables[i], saved[i]->c_str(), 1);
    else
      ::unsetenv(kVariables[i]);
  }
}

using testing_support::ReadFile;

// The program with a state folder of its own, on the built game.
struct Player {
  // One work folder for all runs of a Player, so the progress, recordings and pictures of one run
  // are there for the next.
  TempFolder work;
  // Never emptied between runs: after a second run err also holds what the first one said.
  std::ostringstream out, err;
  std::filesystem::path data = std::filesystem::path(D2_BINARY_DIR) / "data";

  // Puts the program through a run with its state in the work folder. The headless and data
  // options go in front, where no song name in args could turn them into part of the game's tail.
  // args is a copy, so the caller's list is not touched.
  int Run(std::vector<std::string> args) {
    app::Environment env;
    env.working_directory = work.path();
    env.installed_data = work.path() / "not-installed";
    env.state_folder = work.path() / "state";
    env.out = &out;
    env.err = &err;
    args.insert(args.begin(), {"--headless", "--data", data.string()});
    return app::Main(args, env);
  }
  // The file's raw text, so a test can see that it was not rewritten, not just that the level is
  // the same.
  std::string Progress() const { return ReadFile(work.path() / "state" / "progress"); }
};

// The menu is up and still at retrace 700.
constexpr const char* kMenuShot = "700:menu.png";

TEST(Progress, LevelStartsTheMenuThereAndARecordingSaysSo) {
  Player p;
  if (!app::HoldsGame(p.data))
    GTEST_SKIP() << "the built game folder is needed";
  // Nothing has been kept yet, so level 1 is the only one reached and asking for 2 is refused with
  // status 2.
  EXPECT_EQ(p.Run({"--level", "2", "--frames", "1"}), 2);
  EXPECT_NE(p.err.str().find("--level 2: only level 1 is reached yet"), std::string::npos)
      << p.err.str();

  p.work.Write("state/progress", "level = 4\n");
  ASSERT_EQ(p.Run({"--level", "3", "--seed", "9", "--frames", "700", "--shot", kMenuShot,
                   "--record", "run.rec"}),
            0)
      << p.err.str();
  // No keys were played, so the recording is just the seed and the starting level.
  EXPECT_EQ(ReadFile(p.work.path() / "run.rec"), "seed 9\nlevel 3\n");
  // Read now, because each later run writes its shot to the same menu.png.
  const auto on_level_3 = testing_support::ReadPng(p.work.path() / "menu.png");

  // The recording replays on level 3 whatever has been reached since; the replay may not
  // be moved elsewhere.
  p.work.Write("state/progress", "level = 8\n");
  // Level 8 has been reached by now, yet the picture must equal the one of level 3: the start
  // comes from the recording and not from the progress file.
  ASSERT_EQ(p.Run({"--replay", "run.rec", "--frames", "700", "--shot", kMenuShot}), 0);
  EXPECT_EQ(testing_support::ReadPng(p.work.path() / "menu.png")->rgb, on_level_3->rgb);
  EXPECT_EQ(p.Run({"--replay", "run.rec", "--continue", "--frames", "1"}), 2);

  // --continue takes the highest level; a plain run and a plain replay start on level 1.
  ASSERT_EQ(p.Run({"--continue", "--frames", "700", "--shot", kMenuShot}), 0);
  const auto on_level_8 = testing_support::ReadPng(p.work.path() / "menu.png");
  ASSERT_EQ(p.Run({"--frames", "700", "--shot", kMenuShot}), 0);
  const auto on_level_1 = testing_support::ReadPng(p.work.path() / "menu.png");
  // A recording without a level line, as a run from level 1 leaves it. It must not pick up the 8
  // from the progress file.
  p.work.Write("plain.rec", "seed 9\n");
  ASSERT_EQ(p.Run({"--replay", "plain.rec", "--frames", "700", "--shot", kMenuShot}), 0);
  EXPECT_EQ(testing_support::ReadPng(p.work.path() / "menu.png")->rgb, on_level_1->rgb);
  // Without these two the comparisons above would prove nothing: if the menu looked the same on
  // every level, they would pass whatever level was used.
  EXPECT_NE(on_level_1->rgb, on_level_3->rgb);
  EXPECT_NE(on_level_8->rgb, on_level_3->rgb);
  // Headless runs keep nothing.
  EXPECT_EQ(p.Progress(), "level = 8\n");
}

// Keys typed from retrace `at` on, each held two retraces.
std::string Typed(std::uint64_t at, std::initializer_list<const char*> keys) {
  // Each key goes down, comes up 2 retraces later, and the next follows 6 after the last. With at
  // 700 and the keys 2 and L that gives 700 down 2, 702 up 2, 706 down L, 708 up L, so no two keys
  // overlap.
  std::string events;
  for (const char* key : keys) {
    events +=
        std::to_string(at) + " down " + key + "\n" + std::to_string(at + 2) + " up " + key + "\n";
    at += 6;
  }
  return events;
}

TEST(Progress, PasswordsWorkFromAnyStartingLevel) {
  Player p;
  if (!app::HoldsGame(p.data))
    GTEST_SKIP() << "the built game folder is needed";
  // "2", the password of level 3, Enter: level 3's screen, from level 1 or from level 5.
  const std::string keys = Typed(700, {"2", "L", "A", "N", "T", "E", "R", "N", "Return"});
  p.work.Write("from1.rec", "seed 4\n" + keys);
  p.work.Write("from5.rec", "seed 4\nlevel 5\n" + keys);
  ASSERT_EQ(p.Run({"--replay", "from1.rec", "--frames", "1100", "--shot", "1100:a.png"}), 0)
      << p.err.str();
  ASSERT_EQ(p.Run({"--replay", "from5.rec", "--frames", "1100", "--shot", "1100:b.png"}), 0)
      << p.err.str();
  // The two runs differ only in the level line of their recordings, so equal pictures mean that
  // the password led to the same place from both.
  EXPECT_EQ(testing_support::ReadPng(p.work.path() / "a.png")->rgb,
            testing_support::ReadPng(p.work.path() / "b.png")->rgb);
}

TEST(Progress, AFileThatCannotBeReadIsSaidOnceAndNeverReplaced) {
  Player p;
  // A folder where the file should be (refused as root too), and a file nobody may read.
  std::filesystem::create_directories(p.work.path() / "state" / "progress");
  // The level reads as 1, as for a missing file, but readable is false. That flag tells the two
  // apart, so that a file which may hold real progress is not written over.
  const auto folder = app::ReadProgress(p.work.path() / "state" / "progress");
  EXPECT_FALSE(folder.readable);
  EXPECT_EQ(folder.level, 1);
  EXPECT_EQ(app::KeepLevelReached(p.work.path() / "state" / "progress", 3),
            (p.work.path() / "state" / "progress").string() +
                ": the progress file is a folder; it is left as it is");
  EXPECT_TRUE(std::filesystem::is_directory(p.work.path() / "state" / "progress"));
  if (app::HoldsGame(p.data)) {
    // The game still starts, on level 1. The whole of err is compared, so a second mention of the
    // same trouble would fail here.
    EXPECT_EQ(p.Run({"--continue", "--frames", "1"}), 0);
    EXPECT_EQ(p.err.str(), "dravick2: " + (p.work.path() / "state" / "progress").string() +
                               ": the progress file is a folder; the levels reached are "
                               "neither used nor kept\n");
  }
  // Permission bits do not stop root, so the rest could not make the file unreadable.
  if (::geteuid() == 0)
    GTEST_SKIP() << "root reads every file";
  std::filesystem::remove(p.work.path() / "state" / "progress");
  p.work.Write("state/progress", "level = 7\n");
  std::filesystem::permissions(p.work.path() / "state" / "progress", std::filesystem::perms::none);
  EXPECT_FALSE(app::ReadProgress(p.work.path() / "state" / "progress").readable);
  EXPECT_NE(app::KeepLevelReached(p.work.path() / "state" / "progress", 8), "");
  // Reading is allowed again only so that the test can look inside. The file must still say 7,
  // although 8 would have been higher.
  std::filesystem::permissions(p.work.path() / "state" / "progress",
                               std::filesystem::perms::owner_read);
  EXPECT_EQ(p.Progress(), "level = 7\n");
}

TEST(Progress, TheWriteWaitsForAnotherCopyAndKeepsTheHigherLevel) {
  TempFolder work;
  const auto file = work.path() / "state" / "progress";
  ASSERT_EQ(app::KeepLevelReached(file, 3), "");
  std::string result = "not yet";
  // Another copy of the game holds the folder: ours waits, then finds that copy's 9.
  std::optional<host::StateFolderLock> other;
  other.emplace(work.path() / "state");
  ASSERT_TRUE(other->Held());
  std::thread ours([&] { result = app::KeepLevelReached(file, 8); });
  // Gives the thread time to reach the lock. The level must still be 3 afterwards, though ours has
  // 8 to write.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(app::ReadLevelReached(file), 3) << "written while another copy held the lock";
  // Written for the other copy while the test holds its lock, as that copy would do.
  EXPECT_EQ(host::WriteStateFile(file, "", {{"level", "9"}}), "");
  other.reset();  // before the wait would run out
  // result is written by the thread, so it may be read only after the join.
  ours.join();
  EXPECT_EQ(result, "");
  // Ours must read the file after it gets the lock. If it had compared its 8 with the 3 that was
  // there before the wait, it would have written 8 over the other copy's 9.
  EXPECT_EQ(app::ReadLevelReached(file), 9);
}

}  // namespace

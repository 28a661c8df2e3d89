// SPDX-License-Identifier: GPL-3.0-or-later
// The program as the player starts it, on the headless host with the real game.
#include "app/program.hpp"
#include "tests/app/run_program.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/game_folder.hpp"
#include "tests/support/read_file.hpp"
#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using testing_support::TempFolder;

using app_test::Program;

// The shots are asked for at the first and at the very last retrace, so a run that stopped before
// serving its final frame would leave last.png missing.
TEST(Program, HeadlessRunEndsAfterItsFramesAndWritesTheShots) {
  Program p;
  const auto first = p.work.path() / "first.png";
  const auto last = p.work.path() / "last.png";
  const int status =
      p.Run({"--headless", "--data", p.data.string(), "--seed", "1", "--frames", "120", "--shot",
             "1:" + first.string(), "--shot", "120:" + last.string()});
  EXPECT_EQ(status, 0) << p.err.str();
  for (const auto& file : {first, last}) {
    const auto shot = testing_support::ReadPng(file);
    // ASSERT, because the picture is dereferenced right below.
    ASSERT_TRUE(shot.has_value()) << file;
    EXPECT_TRUE((shot->width == 320 && shot->height == 200) ||
                (shot->width == 640 && shot->height == 480))
        << shot->width << "x" << shot->height;
  }
}

// The run ends after 3 retraces and the shot is due at the 4th. It must end with status 1 and name
// the file, so that a script does not take the missing picture for a success.
TEST(Program, AShotThatCannotBeTakenFailsTheRun) {
  Program p;
  const int status = p.Run({"--headless", "--data", p.data.string(), "--frames", "3", "--shot",
                            "4:" + (p.work.path() / "never.png").string()});
  EXPECT_EQ(status, 1);
  EXPECT_NE(p.err.str().find("never.png"), std::string::npos) << p.err.str();
}

using testing_support::ReadFile;

TEST(Program, RecordsWhatItReplaysWithTheSeedThatWasPlayed) {
  Program p;
  // The comment line is there to be lost: the recording is written from the seed and the events
  // played, not copied from the replay. LeftShift is left down at the end, and no release may be
  // made up for it.
  const std::string replayed = "seed 77\n# a test run\n3 down A\n4 up A\n9 down LeftShift\n";
  p.work.Write("in.rec", replayed);
  const std::vector<std::string> run = {"--headless", "--data", p.data.string(), "--frames", "20",
                                        "--replay",   "in.rec", "--record",      "out.rec"};
  ASSERT_EQ(p.Run(run), 0) << p.err.str();
  EXPECT_EQ(ReadFile(p.work.path() / "out.rec"), "seed 77\n3 down A\n4 up A\n9 down LeftShift\n");

  // A seed on the command line wins over the file's.
  std::vector<std::string> seeded = run;
  // The same run with one more option; the file still says 77, so a recording that starts with
  // seed 5 shows which of the two was played.
  seeded.insert(seeded.begin(), {"--seed", "5"});
  ASSERT_EQ(p.Run(seeded), 0) << p.err.str();
  // rfind with position 0 can match only at the start, so this asks whether the text begins that
  // way.
  EXPECT_EQ(ReadFile(p.work.path() / "out.rec").rfind("seed 5\n3 down A\n", 0), 0u);

  // Without either, the seed is the time of day's, and the file says which.
  ASSERT_EQ(
      p.Run({"--headless", "--data", p.data.string(), "--frames", "2", "--record", "fresh.rec"}),
      0);
  const std::string fresh = ReadFile(p.work.path() / "fresh.rec");
  // The number differs from run to run, so only the start of the line can be checked.
  EXPECT_EQ(fresh.rfind("seed ", 0), 0u) << fresh;
}

TEST(Program, AReplayOrRecordingThatCannotBeUsedEndsBeforeTheGame) {
  Program p;
  p.work.Write("bad.rec", "seed 1\n5 down NoSuchKey\n");
  EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--replay", "bad.rec"}), 2);
  EXPECT_NE(p.err.str().find("bad.rec:2"), std::string::npos) << p.err.str();

  // A fresh Program for each mistake, so the text searched for can only come from its own run.
  Program missing;
  EXPECT_EQ(missing.Run({"--headless", "--data", missing.data.string(), "--replay", "none.rec"}),
            2);
  EXPECT_NE(missing.err.str().find("none.rec"), std::string::npos) << missing.err.str();

  Program unwritable;
  // Folders on the way to a recording are not created; a missing one is an error.
  EXPECT_EQ(unwritable.Run({"--headless", "--data", unwritable.data.string(), "--record",
                            "no/such/folder/out.rec"}),
            2);
  EXPECT_NE(unwritable.err.str().find("out.rec"), std::string::npos) << unwritable.err.str();
}

TEST(Program, MistakesOnTheCommandLineEndWithStatus2AndAHint) {
  Program p;
  EXPECT_EQ(p.Run({"--frobnicate"}), 2);
  // Compared whole: the mistake, then the hint, and nothing on standard output, where a script
  // might read it.
  EXPECT_EQ(p.err.str(),
            "dravick2: unknown option '--frobnicate'\n"
            "Try 'dravick2 --help' for more information.\n");
  EXPECT_EQ(p.out.str(), "");

  Program missing;
  // A folder named with --data that is not there counts as a mistake on the command line, status
  // 2.
  EXPECT_EQ(missing.Run({"--headless", "--data", "no-such-folder"}), 2);
  EXPECT_NE(missing.err.str().find("no-such-folder"), std::string::npos);
}

TEST(Program, WithoutAGameFolderItSaysWhereItLooked) {
  Program p;
  // Without --data nothing on the command line is wrong, so the status is 1. The message has to
  // name the place tried and the option that would help.
  EXPECT_EQ(p.Run({"--headless", "--frames", "1"}), 1);
  EXPECT_NE(p.err.str().find("not-installed"), std::string::npos) << p.err.str();
  EXPECT_NE(p.err.str().find("--data"), std::string::npos) << p.err.str();
}

TEST(Program, HelpAndVersionGoToStandardOutput) {
  Program help;
  // A second option beside --help must not start a game or add a word on standard error.
  EXPECT_EQ(help.Run({"--help", "--headless"}), 0);
  EXPECT_NE(help.out.str().find("Usage: dravick2 [OPTION]... [SONG]"), std::string::npos);
  EXPECT_EQ(help.err.str(), "");
  Program version;
  EXPECT_EQ(version.Run({"--version"}), 0);
  EXPECT_EQ(version.out.str().rfind("dravick2 ", 0), 0u);
}

TEST(Program, ReadsTheSettingsFileAndNamesItsBadLines) {
  Program p;
  const auto settings = p.work.path() / "dravick2.conf";
  // A name in Latin-1 goes to the terminal as \xNN, as control characters do.
  std::ofstream(settings) << "scale = integer\nloudness = 11\nkey-up = \xe9\x1b\n";
  // The environment is filled in by hand because this test needs a settings file of its own.
  app::Environment env;
  env.working_directory = p.work.path();
  env.settings_file = settings;
  env.out = &p.out;
  env.err = &p.err;
  // The settings are read even for --help, and bad lines in them are reported without changing the
  // status.
  EXPECT_EQ(app::Main(std::vector<std::string>{"--help"}, env), 0);
  EXPECT_EQ(p.err.str(), "dravick2: " + settings.string() +
                             ": line 2: unknown setting 'loudness'\n" +
                             "dravick2: " + settings.string() +
                             ": line 3: key-up needs key names, not '\\xe9\\x1b'\n");
}

}  // namespace

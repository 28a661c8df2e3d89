// The program as the player starts it, on the headless host with the real game.
#include "app/program.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_folder.hpp"
#include "tests/host/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using testing_support::TempFolder;

struct Program {
  TempFolder work;
  std::ostringstream out, err;
  std::filesystem::path data;

  Program() {
    // The content the build made, when it is there; else bare folders.
    data = std::filesystem::path(D2_BINARY_DIR) / "data";
    if (!app::HoldsGame(data)) {
      data = work.path() / "game";
      for (const char* name : {"screen", "sprites", "levels", "music"}) {
        std::filesystem::create_directories(data / name);
      }
    }
  }

  int Run(std::vector<std::string> args) {
    app::Environment env;
    env.working_directory = work.path();
    env.installed_data = work.path() / "not-installed";
    env.out = &out;
    env.err = &err;
    return app::Main(args, env);
  }
};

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
    ASSERT_TRUE(shot.has_value()) << file;
    EXPECT_TRUE((shot->width == 320 && shot->height == 200) ||
                (shot->width == 640 && shot->height == 480))
        << shot->width << "x" << shot->height;
  }
}

TEST(Program, AShotThatCannotBeTakenFailsTheRun) {
  Program p;
  const int status = p.Run({"--headless", "--data", p.data.string(), "--frames", "3", "--shot",
                            "4:" + (p.work.path() / "never.png").string()});
  EXPECT_EQ(status, 1);
  EXPECT_NE(p.err.str().find("never.png"), std::string::npos) << p.err.str();
}

TEST(Program, MistakesOnTheCommandLineEndWithStatus2AndAHint) {
  Program p;
  EXPECT_EQ(p.Run({"--frobnicate"}), 2);
  EXPECT_EQ(p.err.str(),
            "dravick2: unknown option '--frobnicate'\n"
            "Try 'dravick2 --help' for more information.\n");
  EXPECT_EQ(p.out.str(), "");

  Program missing;
  EXPECT_EQ(missing.Run({"--headless", "--data", "no-such-folder"}), 2);
  EXPECT_NE(missing.err.str().find("no-such-folder"), std::string::npos);
}

TEST(Program, WithoutAGameFolderItSaysWhereItLooked) {
  Program p;
  EXPECT_EQ(p.Run({"--headless", "--frames", "1"}), 1);
  EXPECT_NE(p.err.str().find("not-installed"), std::string::npos) << p.err.str();
  EXPECT_NE(p.err.str().find("--data"), std::string::npos) << p.err.str();
}

TEST(Program, HelpAndVersionGoToStandardOutput) {
  Program help;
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
  std::ofstream(settings) << "scale = integer\nloudness = 11\n";
  app::Environment env;
  env.working_directory = p.work.path();
  env.settings_file = settings;
  env.out = &p.out;
  env.err = &p.err;
  EXPECT_EQ(app::Main(std::vector<std::string>{"--help"}, env), 0);
  EXPECT_EQ(p.err.str(),
            "dravick2: " + settings.string() + ": line 2: unknown setting 'loudness'\n");
}

}  // namespace

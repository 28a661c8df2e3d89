// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/volume_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rig/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(VolumeFile, TheVolumeIsKeptAndAnythingUnusableGivesFullVolume) {
  const rig::TempFolder folder("dravick2-state");
  const fs::path state = folder.path() / "dravick2";
  std::ostringstream err;
  EXPECT_EQ(app::ReadVolume(std::nullopt), app::kFullVolume);
  EXPECT_EQ(app::ReadVolume(state), app::kFullVolume);  // no folder yet
  app::WriteVolume(state, 40, err);                     // makes the folder
  EXPECT_EQ(app::ReadVolume(state), 40);
  EXPECT_EQ(err.str(), "");

  const char* unusable[] = {"volume = 140\n", "volume = -1\n", "volume = loud\n",
                            "level = 40\n",   "volume 40\n",   ""};
  for (const char* text : unusable) {
    std::ofstream(state / "volume", std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(app::ReadVolume(state), app::kFullVolume) << text;
  }
  std::ofstream(state / "volume", std::ios::binary | std::ios::trunc) << "  volume=0 \r\n";
  EXPECT_EQ(app::ReadVolume(state), 0);

  // A folder where the file should be: not read, and writing says so in one line.
  fs::remove(state / "volume");
  fs::create_directory(state / "volume");
  EXPECT_EQ(app::ReadVolume(state), app::kFullVolume);
  app::WriteVolume(state, 50, err);
  EXPECT_EQ(err.str(), "dravick2: cannot keep the volume in " + (state / "volume").string() + "\n");

  // A FIFO nobody writes or reads: neither the read nor Ctrl+minus's write waits on it.
  fs::remove(state / "volume");
  ASSERT_EQ(::mkfifo((state / "volume").c_str(), 0600), 0);
  EXPECT_EQ(app::ReadVolume(state), app::kFullVolume);
  err.str("");
  app::WriteVolume(state, 50, err);
  EXPECT_EQ(err.str(), "dravick2: cannot keep the volume in " + (state / "volume").string() + "\n");
}

}  // namespace

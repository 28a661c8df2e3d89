// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_machine.hpp"
#include "tests/tools/tool_run.hpp"
#include "tools/byte_file.hpp"
#include "tools/palette8.hpp"
#include "tools/png_image.hpp"
#include "tools/sprite_file.hpp"
#include "tools/tools_main.hpp"

namespace {

// Runs the tools' command line inside the test process and checks the exit status, the two text
// streams and the files left behind. Status 2 stands for a command line that makes no sense, 1 for
// a sound command that fails on its input, 0 for success. Tests that need files build them in a
// temporary folder, with AsText turning encoder output into the text that the folder writes. Steps
// inside a test depend on their order, since later commands read files that earlier ones wrote.
std::string AsText(const tools::Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// None of the files named here is created, so status 2 rather than 1 also shows that the arguments
// are judged before a file is opened.
TEST(ToolsMain, UsageErrorsExitWithTwoAndShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"paint"},
      {"sprite", "to-spr", "only-one"},
      {"sprite", "to-gif", "a", "b"},
      {"sprite", "to-png", "--scale", "0", "a", "b"},
      {"sprite", "to-png", "--scale", "2x", "a", "b"},
      {"sprite", "to-png", "a", "b", "--scale"},
      {"picture", "to-png", "--shiny", "a", "b"},
      {"picture", "to-dmp", "a"},
      {"levels", "check"},
      {"levels", "show", "f.txt", "0", "out.png"},
      {"levels", "show", "f.txt", "2x", "out.png"},
      {"levels", "show", "f.txt", "1", "out.png", "--sprites"},
      {"midi"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Tools(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: dravick2-tools"), std::string::npos)
        << testing::PrintToString(args);
  }
  const ToolRun help = Tools({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("levels check FILE"), std::string::npos);
  const ToolRun version = Tools({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(version.out.rfind("dravick2-tools 1.", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
}

TEST(ToolsMain, ConvertersWorkOnFilesAndRefuseMissingOrBadOnes) {
  testing_support::TempFolder folder;
  const auto path = [&](const char* name) { return (folder.path() / name).string(); };
  // Six different values, so that swapped rows, columns or pixels would show in the comparisons
  // below.
  const std::vector<std::uint8_t> indices = {1, 2, 3, 4, 5, 6};
  folder.Write("in.png", AsText(tools::EncodeIndexedPng(3, 2, indices, tools::DefaultPalette8())));

  EXPECT_EQ(Tools({"sprite", "to-spr", path("in.png"), path("s.spr")}).status, 0);
  // The signature, width 3, height 2 and a zero byte make seven bytes of header; the pixels follow
  // row by row from the top.
  EXPECT_EQ(tools::ReadFileBytes(path("s.spr")),
            (tools::Bytes{'V', 'S', 'p', 'r', 3, 2, 0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Tools({"sprite", "to-png", path("s.spr"), path("back.png")}).status, 0);
  EXPECT_EQ(tools::DecodePng(tools::ReadFileBytes(path("back.png")), "back").indices, indices);
  // Scaled, each pixel becomes a block: the desktop icons are made this way.
  ASSERT_EQ(Tools({"sprite", "to-png", "--scale", "2", path("s.spr"), path("x2.png")}).status, 0);
  const tools::PngImage scaled = tools::DecodePng(tools::ReadFileBytes(path("x2.png")), "x2");
  EXPECT_EQ(scaled.width, 6);
  EXPECT_EQ(scaled.height, 4);
  // The row 1 2 3 becomes 1 1 2 2 3 3 and is written twice, then the same for 4 5 6.
  EXPECT_EQ(scaled.indices, (std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,  //
                                                       4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}));
  // The largest scale tried still fits for a small sprite: 3x2 becomes 192x128.
  const ToolRun huge = Tools({"sprite", "to-png", "--scale", "64", path("s.spr"), path("x.png")});
  EXPECT_EQ(huge.status, 0) << huge.err;
  // The explicit length 7 keeps the header's closing zero byte, at which a plain C string would
  // end. The sprite is 255 wide and 1 high, so scale 17 asks for 4335 pixels across, while 16
  // would give 4080 and stay within 4096.
  folder.Write("wide.spr", std::string("VSpr\xff\x01\0", 7) + std::string(255, '\1'));
  const ToolRun too_big =
      Tools({"sprite", "to-png", "--scale", "17", path("wide.spr"), path("x.png")});
  EXPECT_EQ(too_big.status, 1);
  EXPECT_NE(too_big.err.find("larger than 4096 pixels"), std::string::npos) << too_big.err;

  const ToolRun missing = Tools({"sprite", "to-spr", path("none.png"), path("x.spr")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.png: cannot open"), std::string::npos) << missing.err;

  // The input is the sprite written above: it opens and reads well, so the failure comes from its
  // content.
  const ToolRun not_png = Tools({"picture", "to-dmp", path("s.spr"), path("x.dmp")});
  EXPECT_EQ(not_png.status, 1);
  EXPECT_NE(not_png.err.find("not a PNG file"), std::string::npos) << not_png.err;

  // A valid PNG this time, but 3x2, so only the size check can refuse it.
  const ToolRun small = Tools({"picture", "to-dmp", path("in.png"), path("x.dmp")});
  EXPECT_EQ(small.status, 1);
  EXPECT_NE(small.err.find("must be 320x200"), std::string::npos) << small.err;

  folder.Write("bad.dmp", "DM");
  const ToolRun bad = Tools({"picture", "to-png", "--as-shown", path("bad.dmp"), path("x.png")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("ends inside its 14-byte header"), std::string::npos) << bad.err;
}

TEST(ToolsMain, LevelsCheckAndShow) {
  testing_support::TempFolder folder;
  // The two files differ only in the closing "2Q": without it nothing ends the map of level 1.
  folder.Write("levels/good.txt", "1\r\n###\r\n#S#\r\n###\r\n2Q");
  folder.Write("levels/bad.txt", "1\r\n###\r\n#S#\r\n###\r\n");
  const std::string good = (folder.path() / "levels/good.txt").string();

  const ToolRun passed = Tools({"levels", "check", good});
  EXPECT_EQ(passed.status, 0);
  EXPECT_NE(passed.out.find("1 level, no faults"), std::string::npos) << passed.out;
  // The faults found are the report itself, so they are looked for in the normal output although
  // the status is 1.
  const ToolRun failed = Tools({"levels", "check", (folder.path() / "levels/bad.txt").string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("error: level 1: the map never ends"), std::string::npos) << failed.out;

  // Without --sprites the sprites come from the game folder beside the level file.
  for (const char* name : {"Ice", "Floor", "DravickD", "Growl2"}) {
    // 64 pixels of one colour fill the 8x8 that the sprite declares.
    folder.Write(std::string("sprites/") + name + ".spr",
                 AsText(tools::EncodeSpr({8, 8, std::vector<std::uint8_t>(64, 3)})));
  }
  const std::string out_png = (folder.path() / "level1.png").string();
  const ToolRun shown = Tools({"levels", "show", good, "1", out_png});
  EXPECT_EQ(shown.status, 0) << shown.err;
  const tools::PngImage png = tools::DecodePng(tools::ReadFileBytes(out_png), "level1");
  // The picture is the whole 320x200 screen, however small the map: this one is 3x3.
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
  EXPECT_EQ(png.palette.size(), 256u);

  // "3" is a well-formed number, unlike "0" or "2x" in the usage test, so the command gets as far
  // as the file and fails with 1.
  const ToolRun not_found = Tools({"levels", "show", good, "3", out_png});
  EXPECT_EQ(not_found.status, 1);
  EXPECT_NE(not_found.err.find("Level 3 not found"), std::string::npos) << not_found.err;
  // The sprites folder written above is still there, so this failure shows that a folder given by
  // --sprites replaces it, with no falling back.
  const ToolRun no_sprites = Tools(
      {"levels", "show", good, "1", out_png, "--sprites", (folder.path() / "levels").string()});
  EXPECT_EQ(no_sprites.status, 1);
  EXPECT_NE(no_sprites.err.find("no Ice.spr or Ice.png"), std::string::npos) << no_sprites.err;
}

// Each tool takes its inputs as the game takes its own: a FIFO, a device or a huge file
// is refused at once, with one line, before a byte is read.
TEST(ToolsMain, AnOddInputIsRefusedBeforeItIsRead) {
  testing_support::TempFolder folder;
  const auto fifo = folder.path() / "fifo";
  // Nothing ever writes to this FIFO: a tool that opened it in the ordinary blocking way would
  // hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto huge = folder.path() / "huge";
  // The unnamed stream closes at the end of the statement, so the four bytes are on file before
  // the resize. The size becomes 1 GiB, sixteen times the 64 MiB that ReadFileBytes allows by
  // default.
  std::ofstream(huge) << "VSpr";
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: no disk used
  const auto out = (folder.path() / "out.png").string();
  const struct {
    std::filesystem::path input;
    const char* says;
  } kInputs[] = {
      {"/dev/zero", "is not a regular file"},
      {fifo, "is not a regular file"},
      {folder.path(), "is a folder"},
      {huge, "is larger than"},
  };
  for (const auto& input : kInputs) {
    const std::string in = input.input.string();
    // Every input goes through every command that reads a file here, so a reader that skips the
    // shared check is caught.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"levels", "check", in},
             {"levels", "show", in, "1", out},
             {"sprite", "to-png", in, out},
             {"picture", "to-png", in, out},
             {"midi", "dump", in},
         }) {
      SCOPED_TRACE(testing::PrintToString(args));
      const ToolRun run = Tools(args);
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find(input.says), std::string::npos) << run.err;
      // All runs share this output path and nothing removes it, so a file left by one run would
      // fail the later ones too; the first failure reported is the one to look at.
      EXPECT_FALSE(std::filesystem::exists(out));
    }
  }
}

}  // namespace

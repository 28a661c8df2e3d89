// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/sprites.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_end.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using testing_support::TempFolder;
using testing_support::TestMachine;

// Checks the loading of sprite files into bank slots. SpriteFile and Filled build the bytes, the
// fixture writes them to a temporary game folder, and LoadOneSprite or LoadAllSprites reads them
// on a machine in 320x200 mode. Tests then look at the raw slot: a word with the width in bits, a
// word with the height, and the pixels row by row from the top. Bad files must end the program
// with status 1, so those tests run the load inside EndStatus and check the message and the
// untouched slots afterwards.
std::string SpriteFile(int width, int height, const std::vector<int>& pixels,
                       std::string magic = "VSpr") {
  std::string bytes = std::move(magic);
  bytes += static_cast<char>(width);
  bytes += static_cast<char>(height);
  bytes += '\x5A';  // reserved
  // The list is written as given and not checked against width * height, which lets tests make
  // files that are too short or carry spare bytes.
  for (int p : pixels) bytes += static_cast<char>(p);
  return bytes;
}

// Width and height each take one byte in the file, so 255 is the largest size that can be asked
// for here.
std::string Filled(int width, int height, int colour) {
  return SpriteFile(width, height,
                    std::vector<int>(static_cast<std::size_t>(width * height), colour));
}

// Reads a 16-bit word, low byte first: bytes 2C 01 give 0x2C + 0x100 = 300.
int Word(std::span<const std::uint8_t> slot, std::size_t at) {
  return slot[at] | (slot[at + 1] << 8);
}

// Skips the two header words; count must not run past the slot's end.
std::vector<int> PixelsOf(std::span<const std::uint8_t> slot, std::size_t count) {
  return {slot.begin() + 4, slot.begin() + 4 + static_cast<std::ptrdiff_t>(count)};
}

bool AllZero(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// A game folder of fixture files and a machine in the game's mode that reads it.
struct SpriteFixture : ::testing::Test {
  // t needs the path of folder, so folder is declared before it; the mode is set once both exist.
  SpriteFixture() { m.display().SetMode(machine::VideoMode::k320x200x256); }
  static machine::MachineConfig ConfigFor(const TempFolder& folder) {
    machine::MachineConfig config;
    config.game_folder = folder.path();
    config.working_directory = folder.path();
    return config;
  }
  void Write(const std::string& name, const std::string& bytes) {
    // The loader is given ".\\sprites\\..." relative to the working directory, which ConfigFor
    // points at this same folder.
    folder.Write(std::filesystem::path("sprites") / name, bytes);
  }
  void FillScreen(std::uint8_t colour) { std::ranges::fill(m.vga().Pixels(), colour); }

  TempFolder folder;
  TestMachine t{ConfigFor(folder)};
  machine::Machine& m = *t.m;
  gfx::SpriteBanks banks;
};

TEST_F(SpriteFixture, AnEightByEightSpriteFillsItsSlotWithHeaderAndRows) {
  std::vector<int> pixels(64);
  // Values 100 to 163 are all different and non-zero, so a swapped or missing pixel shows.
  for (int i = 0; i < 64; ++i) pixels[static_cast<std::size_t>(i)] = 100 + i;
  Write("Tile.spr", SpriteFile(8, 8, pixels));
  gfx::LoadOneSprite(m, ".\\sprites\\Tile.spr", banks.wall_tiles.Slot(2));

  const auto slot = banks.wall_tiles.Slot(2);
  // The width is stored in bits at 8 per pixel: 8 * 8 = 64. The height is stored as plain rows.
  EXPECT_EQ(Word(slot, 0), 64);
  EXPECT_EQ(Word(slot, 2), 8);
  EXPECT_EQ(PixelsOf(slot, 64), pixels);
  // Header and pixels take 4 + 64 = 68 bytes; the rest of the slot must stay 0, and so must both
  // neighbouring slots.
  EXPECT_TRUE(AllZero(slot.subspan(68)));
  EXPECT_TRUE(AllZero(banks.wall_tiles.Slot(1)));
  EXPECT_TRUE(AllZero(banks.wall_tiles.Slot(3)));
}

TEST_F(SpriteFixture, RowsRunFromTheTopAndASmallerSpriteKeepsNothingOfTheLargerBefore) {
  Write("Big.spr", Filled(8, 8, 9));
  Write("Small.spr", SpriteFile(3, 2, {1, 2, 3, 4, 5, 6}));
  gfx::LoadOneSprite(m, ".\\sprites\\Big.spr", banks.hero_frames.Slot(0));
  gfx::LoadOneSprite(m, ".\\sprites\\Small.spr", banks.hero_frames.Slot(1));

  const auto slot = banks.hero_frames.Slot(1);
  // 3 pixels * 8 bits = 24. With 2 rows the data ends at byte 4 + 6 = 10.
  EXPECT_EQ(Word(slot, 0), 24);
  EXPECT_EQ(Word(slot, 2), 2);
  EXPECT_EQ(PixelsOf(slot, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(AllZero(slot.subspan(10)));
  // Loading also paints the sprite at the screen's top left corner: the third pixel lands at (2,
  // 0) and the fourth starts the next row at (0, 1).
  EXPECT_EQ(m.display().GetPixel(2, 0), 3);
  EXPECT_EQ(m.display().GetPixel(0, 1), 4);
  EXPECT_EQ(m.display().GetPixel(3, 0), 9);  // the screen is not cleared between files
}

TEST_F(SpriteFixture, BytesMissingFromAShortFileDrawColourZero) {
  // A loader that skipped the missing pixels would leave 0xAA on the screen, so the zeros below
  // must have been drawn.
  FillScreen(0xAA);
  Write("Short.spr", SpriteFile(2, 2, {5}));
  gfx::LoadOneSprite(m, ".\\sprites\\Short.spr", banks.gold_tile.Slot(0));
  EXPECT_EQ(PixelsOf(banks.gold_tile.Slot(0), 4), (std::vector<int>{5, 0, 0, 0}));
}

// The magic is compared with case, and the four bytes read follow the message with no space
// between. The slot must stay empty.
TEST_F(SpriteFixture, AWrongMagicPrintsTheMessageWithTheBytesReadAndEndsTheProgram) {
  struct Case {
    std::string file;
    std::string shown;
  };
  const Case cases[] = {
      {Filled(8, 8, 1).replace(0, 4, "vSpr"), "vSpr"},
      {Filled(8, 8, 1).replace(0, 4, "VSPR"), "VSPR"},
      // The missing bytes read as 0; the terminal shows control bytes as '?'.
      {"VS", "VS??"},
      {"", "????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The console text is compared as a whole, so each case needs a new machine whose output
    // starts empty.
    TempFolder other;
    other.Write("sprites/Odd.spr", c.file);
    TestMachine text_mode(ConfigFor(other));  // still the start-up text screen
    gfx::SpriteBanks fresh;
    EXPECT_EQ(testing_support::EndStatus([&] {
                gfx::LoadOneSprite(*text_mode.m, ".\\sprites\\Odd.spr", fresh.gold_tile.Slot(0));
              }),
              1);
    EXPECT_EQ(text_mode.console.str(), "Not a Vexley Sprite" + c.shown + "\n");
    EXPECT_NE(text_mode.diagnostics.str().find("Odd.spr"), std::string::npos)
        << text_mode.diagnostics.str();
    EXPECT_TRUE(AllZero(fresh.gold_tile.Slot(0)));
  }
}

TEST_F(SpriteFixture, ASpriteTooBigForItsSlotOrTheScreenStopsWithIllegalFunctionCall) {
  // The bank is a pointer to member because each case applies it to its own new SpriteBanks. A
  // slot is 402 bytes, which leaves 398 for pixels after the header: 20 x 20 needs 400 and 255 x 2
  // needs 510. At 1 x 201 the pixels fit, but the screen has 200 rows.
  struct Case {
    gfx::SpriteBank gfx::SpriteBanks::*bank;
    int slot, width, height;
  };
  const Case cases[] = {
      {&gfx::SpriteBanks::wall_tiles, 3, 20, 20},   // 400 pixels, two too many
      {&gfx::SpriteBanks::wall_tiles, 16, 255, 2},  // the bank's last slot
      {&gfx::SpriteBanks::gold_tile, 0, 20, 20},
      {&gfx::SpriteBanks::monster_frames, 0, 1, 201},  // fits the slot, not the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // A new machine per case keeps an earlier error text from satisfying the searches below.
    TestMachine fresh(ConfigFor(folder));
    fresh.m->display().SetMode(machine::VideoMode::k320x200x256);
    Write("Huge.spr", Filled(c.width, c.height, 7));
    gfx::SpriteBanks mine;
    gfx::SpriteBank& bank = mine.*c.bank;
    EXPECT_EQ(testing_support::EndStatus(
                  [&] { gfx::LoadOneSprite(*fresh.m, ".\\sprites\\Huge.spr", bank.Slot(c.slot)); }),
              1);
    const std::string stderr_text = fresh.diagnostics.str();
    EXPECT_NE(stderr_text.find("Illegal function call"), std::string::npos) << stderr_text;
    EXPECT_NE(stderr_text.find("Huge.spr"), std::string::npos) << stderr_text;
    // The load is refused before anything is stored, so the slots beside the target are checked
    // too; an overlong sprite could otherwise spill into the next one.
    for (int s = 0; s < bank.SlotCount(); ++s) EXPECT_TRUE(AllZero(bank.Slot(s))) << s;
  }
}

// A zero in either dimension is accepted and is no error, whatever pixel bytes follow it in the
// file.
TEST_F(SpriteFixture, ASpriteWithoutWidthOrHeightLeavesAnEmptySlotThatDrawsNothing) {
  for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{5, 0}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    auto slot = banks.monster_frames.Slot(4);
    // Slot gives a view into the bank, so this dirties the slot itself and shows that the load
    // clears all of it, not just the header.
    std::ranges::fill(slot, std::uint8_t{0xEE});
    Write("None.spr", SpriteFile(width, height, {1, 2, 3}));
    gfx::LoadOneSprite(m, ".\\sprites\\None.spr", slot);
    EXPECT_TRUE(AllZero(slot));

    FillScreen(0x33);
    // At the last screen pixel, anything larger than 1 x 1 would reach past the edge. An empty
    // image is accepted there and changes nothing.
    m.display().PutImage(319, 199, slot);
    EXPECT_TRUE(std::ranges::all_of(m.vga().Pixels(), [](std::uint8_t p) { return p == 0x33; }));
  }
}

// Says where a game file belongs, with the bank as a pointer to member so that one table works for
// any SpriteBanks object.
struct Placed {
  const char* file;
  gfx::SpriteBank gfx::SpriteBanks::*bank;
  int slot;
};
constexpr Placed kGameSprites[] = {
    {"Blank.spr", &gfx::SpriteBanks::blank_tile, 0},
    {"Brick.spr", &gfx::SpriteBanks::wall_tiles, 0},
    {"Ice.spr", &gfx::SpriteBanks::wall_tiles, 1},
    {"Fire.spr", &gfx::SpriteBanks::wall_tiles, 2},
    {"Boulder.spr", &gfx::SpriteBanks::wall_tiles, 3},
    {"Floor.spr", &gfx::SpriteBanks::gold_tile, 0},
    {"DravickL.spr", &gfx::SpriteBanks::hero_frames, 0},
    {"DravickR.spr", &gfx::SpriteBanks::hero_frames, 1},
    {"DravickU.spr", &gfx::SpriteBanks::hero_frames, 2},
    {"DravickD.spr", &gfx::SpriteBanks::hero_frames, 3},
    {"Growl.spr", &gfx::SpriteBanks::monster_frames, 0},
    {"Growl2.spr", &gfx::SpriteBanks::monster_frames, 1},
    {"Growl3.spr", &gfx::SpriteBanks::monster_frames, 2},
    {"Growl4.spr", &gfx::SpriteBanks::monster_frames, 3},
};

TEST_F(SpriteFixture, LoadAllSpritesPutsEachGameFileInItsSlot) {
  int colour = 1;
  // The 14 files get colours 1 to 14, so two files in each other's slots would be noticed.
  for (const Placed& p : kGameSprites) Write(p.file, Filled(8, 8, colour++));
  gfx::LoadAllSprites(m, banks);

  // Colours were handed out in table order, so the count restarts at 1 and walks the table the
  // same way.
  colour = 1;
  for (const Placed& p : kGameSprites) {
    SCOPED_TRACE(p.file);
    const auto slot = (banks.*p.bank).Slot(p.slot);
    EXPECT_EQ(Word(slot, 0), 64);
    EXPECT_EQ(PixelsOf(slot, 64), std::vector<int>(64, colour++));
  }
  // Slots that no file in the table names stay zero; one is sampled in each of the three larger
  // banks.
  EXPECT_TRUE(AllZero(banks.wall_tiles.Slot(4)));
  EXPECT_TRUE(AllZero(banks.hero_frames.Slot(4)));
  EXPECT_TRUE(AllZero(banks.monster_frames.Slot(16)));
}

// Three files exist and the third has a wrong first letter. Sprites loaded before it stay in their
// slots, its own slot stays empty, and the error names it.
TEST_F(SpriteFixture, LoadAllSpritesStopsAtTheFirstBadFileAndReadsNoLaterOne) {
  Write("Blank.spr", Filled(8, 8, 1));
  Write("Brick.spr", Filled(8, 8, 2));
  Write("Ice.spr", "XSpr");
  EXPECT_EQ(testing_support::EndStatus([&] { gfx::LoadAllSprites(m, banks); }), 1);
  EXPECT_EQ(Word(banks.wall_tiles.Slot(0), 0), 64);
  EXPECT_TRUE(AllZero(banks.wall_tiles.Slot(1)));
  // Opening a missing file would have created it.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sprites" / "Fire.spr"));
  EXPECT_NE(t.diagnostics.str().find("Ice.spr"), std::string::npos) << t.diagnostics.str();
}

// Slots lie end to end in one block, so slot 2 starts at 2 * 402 = 804. For a bank of 3 the valid
// indexes are 0 to 2, and both 3 and -1 throw instead of reaching outside the block.
TEST(SpriteBank, SlotsAre402BytesApartAndAnIndexOutsideTheBankIsRefused) {
  gfx::SpriteBank bank(3);
  EXPECT_EQ(bank.Slot(1).size(), 402u);
  EXPECT_EQ(bank.Slot(2).data() - bank.Slot(0).data(), 804);
  EXPECT_THROW(bank.Slot(3), std::out_of_range);
  EXPECT_THROW(bank.Slot(-1), std::out_of_range);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/gfx/dac_frames.hpp"
#include "tests/support/program_end.hpp"
#include "tests/support/test_machine.hpp"

namespace {

using gfx_test::AllBlack;
using gfx_test::DacFrames;
using machine::Rgb6;
using testing_support::TempFolder;
using testing_support::TestMachine;

// Checks how a picture file reaches the screen and the working palette. PictureFile builds a file
// in memory, a test may alter some bytes, Write stores it in a temporary game folder, and Show has
// ShowPicture read it by its relative path. Results are then read from the display, from the
// store's working palette, and from the DAC as each frame showed it. Files that are short, wrongly
// marked or have an extreme pixel offset test where loading fills in zeros and where it ends the
// program.
constexpr std::size_t kPixelOffset = 1000;  // D: 232 unused header bytes before the palette
// The palette is 256 entries of 3 bytes directly before the pixels, so it starts at 232. Entry i
// has its blue at 232 + 3 * i and its red two bytes later, which puts entry 255's red at 999.
constexpr std::size_t kPaletteAt = kPixelOffset - 768;

// Lowest byte first: 1000 is 0x3E8 and is stored as E8 03 00 00.
void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The pixel byte stored k bytes after D: a pattern that tells every position apart
// within a row and from row to row.
std::uint8_t Pattern(std::size_t k) {
  // One step right adds 7 and one row further adds 193 (320 * 7 + 1, modulo 256), so a picture
  // shifted by a pixel or a row does not match.
  return static_cast<std::uint8_t>(k * 7 + k / 320);
}

// A picture file with D = kPixelOffset and `rows` rows of the pattern.
std::string PictureFile(int rows = 200) {
  // 200 rows make 1000 + 64000 = 65000 bytes. Whatever is not set below stays 0, including palette
  // entries 1 to 254.
  std::string bytes(kPixelOffset + 320 * static_cast<std::size_t>(rows), '\0');
  bytes[0] = 'D';
  bytes[1] = 'M';
  PutLittleEndian32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  PutLittleEndian32(bytes, 10, kPixelOffset);
  bytes[kPaletteAt + 0] = static_cast<char>(255);    // entry 0: blue
  bytes[kPaletteAt + 1] = static_cast<char>(128);    //          green
  bytes[kPaletteAt + 2] = static_cast<char>(3);      //          red
  bytes[kPixelOffset - 1] = static_cast<char>(203);  // entry 255's red, not a pixel
  for (std::size_t k = kPixelOffset; k < bytes.size(); ++k) {
    bytes[k] = static_cast<char>(Pattern(k - kPixelOffset));
  }
  return bytes;
}

// folder must be declared before t, because ConfigFor reads its path while t is being built. The
// same folder serves as game folder and working directory, so the relative path in Show finds what
// Write stored.
struct PictureFixture : ::testing::Test {
  PictureFixture() { m.display().SetMode(machine::VideoMode::k320x200x256); }
  static machine::MachineConfig ConfigFor(const TempFolder& folder) {
    machine::MachineConfig config;
    config.game_folder = folder.path();
    config.working_directory = folder.path();
    return config;
  }
  void Write(const std::string& bytes) { folder.Write("screen/Title.dmp", bytes); }
  void Show(float fade_flag) { gfx::ShowPicture(m, store, ".\\screen\\Title.dmp", fade_flag); }
  Rgb6 Working(std::size_t i) const {
    const gfx::Palette& p = store.working;
    return {static_cast<std::uint8_t>(p.red[i]), static_cast<std::uint8_t>(p.green[i]),
            static_cast<std::uint8_t>(p.blue[i])};
  }

  TempFolder folder;
  TestMachine t{ConfigFor(folder)};
  machine::Machine& m = *t.m;
  DacFrames frames{t.host};
  gfx::PaletteStore store;
};

TEST_F(PictureFixture, TheFirstRowStoredIsTheBottomRowAndThePaletteIsDividedByFour) {
  std::string file = PictureFile();
  // These four bytes are the ends of the first and last stored rows, so they mark the screen's
  // corners and would expose a flip either way.
  file[kPixelOffset] = 11;
  file[kPixelOffset + 319] = 22;
  file[kPixelOffset + 63680] = 33;
  file[kPixelOffset + 63999] = 44;
  Write(file);
  Show(0);

  machine::Display& d = m.display();
  EXPECT_EQ(d.GetPixel(0, 199), 11);
  EXPECT_EQ(d.GetPixel(319, 199), 22);
  EXPECT_EQ(d.GetPixel(0, 0), 33);
  EXPECT_EQ(d.GetPixel(319, 0), 44);
  int wrong = 0;
  for (std::size_t k = 1; k < 63999; ++k) {
    if (k == 319 || k == 63680)
      continue;
    // Stored byte 320 starts the second row from the bottom: x is 0 and y is 199 - 1 = 198.
    const int x = static_cast<int>(k % 320), y = 199 - static_cast<int>(k / 320);
    if (d.GetPixel(x, y) != Pattern(k))
      ++wrong;
  }
  EXPECT_EQ(wrong, 0);

  // File bytes are blue, green, red, and dividing by 4 drops the remainder: 255 gives 63, 128
  // gives 32, 3 gives 0 and 203 gives 50.
  EXPECT_EQ(Working(0), (Rgb6{0, 32, 63}));
  EXPECT_EQ(Working(255), (Rgb6{50, 0, 0}));
  EXPECT_EQ(Working(1), Rgb6{});
}

TEST_F(PictureFixture, OnlyAFadeFlagOfExactlyOneFadesInHoldsAndFadesOut) {
  Write(PictureFile());
  for (const float flag : {0.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(flag);
    // Emptying the store makes each pass prove that its own call loaded the palette, even though
    // the DAC stays black.
    store = {};
    const std::uint64_t before = m.clock().RetraceCount();
    Show(flag);
    EXPECT_EQ(m.clock().RetraceCount() - before, 1u);  // BlackPalette's wait alone
    EXPECT_TRUE(AllBlack(m.vga().Dac()));
    EXPECT_EQ(Working(0), (Rgb6{0, 32, 63}));
  }

  const std::uint64_t before = m.clock().RetraceCount();
  Show(1.0f);
  // One wait to go black, 64 to fade in, 46 to hold and 64 to fade out: 175 retraces.
  EXPECT_EQ(m.clock().RetraceCount() - before, 1u + 64u + 46u + 64u);
  EXPECT_TRUE(AllBlack(m.vga().Dac()));
  // Black until FadeIn's last step; then the picture's own colours through the hold
  // and FadeOut's first step (63), until its second step (62) shows.
  EXPECT_EQ(frames.At(before + 65)[0].b, 62);
  // The fade-in's last step is written after retrace 65 + before, so full colour shows from the
  // next frame on. The 46 held retraces and the fade-out's first step keep it for 48 frames, 66 to
  // 113.
  for (std::uint64_t r = before + 66; r <= before + 113; ++r) {
    EXPECT_EQ(frames.At(r)[0], (Rgb6{0, 32, 63})) << r - before;
    EXPECT_EQ(frames.At(r)[255], (Rgb6{50, 0, 0})) << r - before;
  }
  EXPECT_EQ(frames.At(before + 114)[0].b, 62);
}

TEST_F(PictureFixture, AFileOfOneHundredRowsFillsTheLowerHalfAndLeavesColourZeroAbove) {
  // A non-zero fill shows that the upper rows are really overwritten with 0 and not just left
  // alone.
  std::ranges::fill(m.vga().Pixels(), std::uint8_t{0x55});
  Write(PictureFile(100));
  Show(0);
  for (int y = 0; y < 200; ++y) {
    // Row 199 starts at stored byte 0 and row 100 at 99 * 320 = 31680. Row 99 would need byte
    // 32000, just past the end of the pixels.
    const std::size_t stored = static_cast<std::size_t>(199 - y) * 320 + 5;
    EXPECT_EQ(m.display().GetPixel(5, y), y >= 100 ? Pattern(stored) : 0) << y;
  }
}

TEST_F(PictureFixture, AFileWithoutDmEndsTheProgramNamingItWithTheScreenBlack) {
  for (const std::string& start : {std::string("MD"), std::string("dm"), std::string("D")}) {
    SCOPED_TRACE(start);
    std::string file = PictureFile();
    // Replacing two bytes with "D" alone shortens the file, so a byte of the size field follows
    // the D in place of the M.
    file.replace(0, 2, start);
    Write(file);
    // Clearing the text ties the file name found below to this pass.
    t.diagnostics.str("");
    EXPECT_EQ(testing_support::EndStatus([&] { Show(1.0f); }), 1);
    EXPECT_TRUE(AllBlack(m.vga().Dac()));
    EXPECT_NE(t.diagnostics.str().find("Title.dmp"), std::string::npos) << t.diagnostics.str();
    EXPECT_EQ(m.display().GetPixel(0, 199), 0);  // nothing drawn
  }
}

TEST_F(PictureFixture, APixelOffsetBelow768StopsWithBadRecordNumber) {
  std::string file = PictureFile();
  // The palette would start at 767 - 768 = -1, before the file begins; 768 is the smallest offset
  // that leaves room for it.
  PutLittleEndian32(file, 10, 767);
  Write(file);
  EXPECT_EQ(testing_support::EndStatus([&] { Show(0); }), 1);
  EXPECT_NE(t.diagnostics.str().find("Bad record number"), std::string::npos)
      << t.diagnostics.str();
}

TEST_F(PictureFixture, APixelOffsetFarPastTheEndReadsZerosEverywhere) {
  std::string file = PictureFile();
  // The offset counts as unsigned here. Taken as signed it would be -1 and be refused like any
  // offset below 768.
  PutLittleEndian32(file, 10, 0xFFFFFFFFu);
  Write(file);
  std::ranges::fill(m.vga().Pixels(), std::uint8_t{0x55});
  Show(0);
  EXPECT_TRUE(std::ranges::all_of(m.vga().Pixels(), [](std::uint8_t p) { return p == 0; }));
  EXPECT_EQ(Working(0), Rgb6{});
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A whole recorded run: the menu's "1", level 1 played to its last gold, and the first
// few hundred retraces of level 2, replayed through the program as the command line
// `dravick2 --headless --replay` runs it. Its fingerprint catches any change of what the
// game shows or plays; docs/testing.md says how to renew it when a change is meant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <span>
#include <sstream>

#include "app/game_folder.hpp"
#include "app/program.hpp"
#include "game/run_program.hpp"
#include "host/common/frame_rgb.hpp"
#include "host/common/replay_host.hpp"
#include "host/headless/headless_host.hpp"
#include "machine/default_palette.hpp"
#include "machine/font.hpp"
#include "machine/machine.hpp"
#include "rig/headless_run.hpp"
#include "rig/key_values.hpp"
#include "rig/replay_hooks.hpp"
#include "rig/run_fingerprint.hpp"
#include "tests/app/run_program.hpp"
#include "tests/support/read_file.hpp"
#include "tests/support/read_png.hpp"
#include "tests/support/test_machine.hpp"

namespace {

// The fixtures are found in the source tree, not the build tree, so a renewal writes over the file
// that is kept with the tests.
const std::filesystem::path kFixtures = std::filesystem::path(D2_SOURCE_DIR) / "tests/fixtures";
const std::filesystem::path kReplay = kFixtures / "level1_run.replay";
const std::filesystem::path kExpect = kFixtures / "level1_run.expect";
const std::filesystem::path kData = std::filesystem::path(D2_BINARY_DIR) / "data";

// The command line's screenshots are taken at the fingerprint's own picture interval. RunProgram
// and RunInProcess must hash the same retraces, or their hashes could not be compared.
constexpr std::uint64_t kShotEvery = rig::RunFingerprint::kPictureEvery;

const char* const kRenewal =
    "If the change of behaviour is meant, renew the fingerprint:\n"
    "  D2_UPDATE_FIXTURES=1 ctest --preset debug -R Level1Run\n"
    "and if the replay no longer reaches level 2, first make a new one:\n"
    "  build/debug/tools/dev/replay_bot --data build/debug/data --out tests/fixtures/level1_run\n"
    "(docs/testing.md).";

using testing_support::ReadFile;

std::map<std::string, std::string> ReadExpect() {
  return rig::ReadKeyValues(kExpect);
}

// Gives the multiples of kShotEvery below `frames`, in rising order, then `frames` itself. The
// strict `<` keeps the last retrace from appearing twice: with an interval of 100, 250 frames
// would give 100, 200, 250, and 200 frames would give 100, 200.
std::vector<std::uint64_t> ShotRetraces(std::uint64_t frames) {
  std::vector<std::uint64_t> retraces;
  for (std::uint64_t r = kShotEvery; r < frames; r += kShotEvery) retraces.push_back(r);
  retraces.push_back(frames);
  return retraces;
}

// What one run left behind. `shots` is keyed by retrace and has no entry for a picture that could
// not be read, so look one up with `contains` before `at`.
struct ProgramRun {
  int status = -1;
  std::string err;
  std::map<std::uint64_t, host::RgbImage> shots;
  std::string shots_hash;
};

// dravick2 --headless --data DATA --frames N --shot ... EXTRA..., in a fresh folder.
ProgramRun RunProgram(const testing_support::TempFolder& work, std::uint64_t frames,
                      const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--headless", "--data", kData.string(), "--frames",
                                   std::to_string(frames)};
  const std::vector<std::uint64_t> retraces = ShotRetraces(frames);
  for (const std::uint64_t r : retraces) {
    args.push_back("--shot");
    // Each argument has the form RETRACE:FILE. The name is relative and is looked for under `work`
    // once the run is over.
    args.push_back(std::to_string(r) + ":shot" + std::to_string(r) + ".png");
  }
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  ProgramRun run;
  run.status = app_test::RunProgram(args, work.path(), out, err);
  run.err = err.str();
  // The hash is built from the PNG files read back from disk, fed in the order of `retraces`, so
  // it covers the written screenshots too.
  rig::RunFingerprint print(rig::RunFingerprint::Kind::kPictures, frames);
  for (const std::uint64_t r : retraces) {
    const auto file = work.path() / ("shot" + std::to_string(r) + ".png");
    std::optional<host::RgbImage> shot = testing_support::ReadPng(file);
    if (!shot)
      continue;  // the hash then differs, and the missing shot is named on stderr
    print.Picture(r, *shot);
    // The move comes last because it empties `shot`, which the fingerprint still has to read.
    run.shots[r] = std::move(*shot);
  }
  run.shots_hash = print.FramesHash();
  return run;
}

// The same replay in this process, wired as the program wires a headless replay, for
// what the command line cannot show yet: the MIDI messages.
struct InProcessRun {
  int status = -1;
  std::string shots_hash, midi_hash;
};

// Hosts are stacked from the inside out: the replay host wraps the fingerprinting host, which
// wraps the headless one. The printer takes the same kind and frame count as the fingerprint in
// RunProgram, which makes the two picture hashes comparable.
InProcessRun RunInProcess(const testing_support::TempFolder& work, std::uint64_t frames) {
  const host::Replay replay = host::ReadReplayFile(kReplay, kReplay.string());
  host::HeadlessHost headless;
  rig::FingerprintingHost printer(headless, rig::RunFingerprint::Kind::kPictures, frames);
  host::ReplayHost replayer(printer, replay);
  // The seed comes from the replay, since the recorded keys only fit the game that was played with
  // it.
  machine::MachineConfig config = rig::HeadlessConfig(kData, replay.seed, frames);
  config.working_directory = work.path();

  InProcessRun run;
  {
    // The inner block ends the machine's life before the hashes are read, and while the hosts it
    // refers to still exist.
    rig::HeadlessMachine in_process(replayer, std::move(config));
    run.status = game::RunProgram(*in_process.m, rig::ReplayHooks(replay));
  }
  run.shots_hash = printer.Print().FramesHash();
  run.midi_hash = printer.Print().MidiHash();
  return run;
}

// The 8x8 image of a sprite file as the default palette shows it.
std::vector<machine::Rgb6> SpriteColours(const std::string& name) {
  // The pixels are bytes 7 to 70 of the file, one palette index each. A shorter file gives fewer
  // than 64 colours, which the caller has to check. The cast keeps an index of 128 or more from
  // turning negative where char is signed.
  const std::string bytes = ReadFile(kData / "sprites" / (name + ".spr"));
  std::vector<machine::Rgb6> colours;
  for (std::size_t i = 7; i < 7 + 64 && i < bytes.size(); ++i) {
    colours.push_back(machine::DefaultPalette()[static_cast<std::uint8_t>(bytes[i])]);
  }
  return colours;
}

// Compares an 8x8 cell whose top left pixel is (x0, y0) and stops at the first difference. It does
// no bounds check, so the whole cell must lie inside the shot.
bool ShowsAt(const host::RgbImage& shot, int x0, int y0,
             const std::function<machine::Rgb6(int x, int y)>& colour) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const machine::Rgb6 want = colour(x, y);
      // Rows follow one another with three bytes a pixel: in a 320-wide shot, pixel (40, 44)
      // starts at (44 * 320 + 40) * 3 = 42360.
      const std::size_t at = static_cast<std::size_t>(((y0 + y) * shot.width + x0 + x) * 3);
      if (shot.rgb[at] != machine::DacLevelTo8Bit(want.r) ||
          shot.rgb[at + 1] != machine::DacLevelTo8Bit(want.g) ||
          shot.rgb[at + 2] != machine::DacLevelTo8Bit(want.b)) {
        return false;
      }
    }
  }
  return true;
}

// Level 2 of the shipped levels: 30 columns by 13 rows, walled all round, drawn from
// (40, 44) in Fire tiles, with its password centred on text row 24. Says what differs.
std::string Level2ScreenFaults(const host::RgbImage& shot) {
  // The size is settled first because ShowsAt relies on it. An empty result means that the screen
  // matches.
  if (shot.width != 320 || shot.height != 200)
    return "not the 320x200 screen";
  const std::vector<machine::Rgb6> fire = SpriteColours("Fire");
  if (fire.size() != 64)
    return "no 8x8 Fire sprite in the game folder";
  auto fire_at = [&](int x, int y) { return fire[static_cast<std::size_t>(y * 8 + x)]; };
  std::vector<std::pair<int, int>> walls;
  // Columns cover the top and bottom rows with their corners, and the sides then take rows 1 to
  // 11, so no cell counts twice: 60 + 22 = 82 walls. The last one, (29, 12), is drawn at (272,
  // 140).
  for (int col = 0; col < 30; ++col) walls.insert(walls.end(), {{col, 0}, {col, 12}});
  for (int row = 1; row < 12; ++row) walls.insert(walls.end(), {{0, row}, {29, row}});
  std::ostringstream faults;
  int missing = 0;
  for (const auto& [col, row] : walls)
    missing += ShowsAt(shot, 40 + 8 * col, 44 + 8 * row, fire_at) ? 0 : 1;
  if (missing > 0)
    faults << missing << " of the " << walls.size() << " outer wall cells show no Fire tile; ";

  const std::string password = "wombat";
  const int first_column = 18;  // (41 - 6) / 2 = 17.5, rounded to even
  for (std::size_t i = 0; i < password.size(); ++i) {
    const auto& glyph = machine::Glyph8x8(static_cast<std::uint8_t>(password[i]));
    auto text_at = [&](int x, int y) {
      // The glyph's highest bit is its leftmost pixel. Pixels without ink must show colour 0, so
      // leftovers behind a letter count as a fault.
      const bool ink = (glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1;
      return ink ? machine::DefaultPalette()[15] : machine::DefaultPalette()[0];
    };
    // Text columns and rows count from 1, pixels from 0: the first letter stands at x = 8 * 17 =
    // 136, y = 8 * 23 = 184.
    if (!ShowsAt(shot, 8 * (first_column - 1 + static_cast<int>(i)), 8 * 23, text_at))
      faults << "password letter " << i + 1 << " is not '" << password[i] << "'; ";
  }
  return faults.str();
}

TEST(Level1Run, ReplayClearsLevel1AndKeepsItsFingerprint) {
  ASSERT_TRUE(app::HoldsGame(kData)) << "the build's game folder is missing: " << kData;
  std::map<std::string, std::string> expect = ReadExpect();
  ASSERT_TRUE(expect.contains("frames")) << kExpect;
  // A renewal reads the length here too and writes it back unchanged, so the expect file must
  // already hold `frames`.
  const std::uint64_t frames = std::stoull(expect["frames"]);

  testing_support::TempFolder work;
  const ProgramRun run = RunProgram(work, frames, {"--replay", kReplay.string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.shots.contains(frames)) << run.err;
  // This stands ahead of the renewal below, so a replay that no longer ends on level 2 cannot
  // become the new fingerprint.
  ASSERT_EQ(Level2ScreenFaults(run.shots.at(frames)), "")
      << "The replay no longer ends on level 2. " << kRenewal;

  const InProcessRun same = RunInProcess(work, frames);
  EXPECT_EQ(same.status, 0);
  // The MIDI hash comes from the in-process run alone. Equal pictures are what lets it speak for
  // the program's run as well.
  ASSERT_EQ(same.shots_hash, run.shots_hash) << "the in-process wiring differs from the program's";

  // Being set is enough, whatever the value: D2_UPDATE_FIXTURES=0 renews as well.
  if (std::getenv("D2_UPDATE_FIXTURES")) {
    std::ofstream out(kExpect, std::ios::binary | std::ios::trunc);
    out << "# The run of level1_run.replay: its length, the fingerprint of the frames at every\n"
           "# "
        << kShotEvery
        << "th retrace and the last, and of the MIDI messages (docs/testing.md).\n"
           "frames "
        << frames << "\nshots-hash " << run.shots_hash << "\nmidi-hash " << same.midi_hash << '\n';
    // Flushing here brings a failed write to light before the renewal is reported.
    ASSERT_TRUE(out.flush()) << kExpect;
    std::cout << "renewed " << kExpect.string() << '\n';
    return;
  }
  EXPECT_EQ(run.shots_hash, expect["shots-hash"])
      << "The frames of the level-1 run changed. " << kRenewal;
  EXPECT_EQ(same.midi_hash, expect["midi-hash"])
      << "The MIDI of the level-1 run changed. " << kRenewal;
}

// Both runs are compared with each other, not with the stored hashes, so a meant change of the
// pictures needs no renewal for this test.
TEST(Level1Run, ItsRecordingReplaysToTheSameFrames) {
  ASSERT_TRUE(app::HoldsGame(kData)) << "the build's game folder is missing: " << kData;
  const std::uint64_t frames = std::stoull(ReadExpect()["frames"]);
  testing_support::TempFolder work;
  const ProgramRun recorded =
      RunProgram(work, frames, {"--replay", kReplay.string(), "--record", "again.replay"});
  ASSERT_EQ(recorded.status, 0) << recorded.err;

  // The recording holds the same seed and keys as the file it replayed...
  std::ifstream fixture(kReplay, std::ios::binary), again(work.path() / "again.replay");
  // The parsed replays are compared, not the bytes, so the two files may differ in layout.
  EXPECT_EQ(host::ParseReplay(again, "again.replay"), host::ParseReplay(fixture, kReplay.string()));
  // ... and replays to the same frames.
  const ProgramRun replayed = RunProgram(work, frames, {"--replay", "again.replay"});
  // The second run writes screenshots under the same names. `recorded` already holds its pictures
  // and hash in memory, so nothing it needs is lost.
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.shots.size(), recorded.shots.size());
  EXPECT_EQ(replayed.shots_hash, recorded.shots_hash);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The bad-input table: every fixture of tests/fixtures/bad/HARNESS/ goes through its
// fuzz harness's body and must end as its row says (docs/robustness.md shows the same
// table). A fixture without a row fails, so a kept fuzz finding always says what it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_targets.hpp"

namespace {

namespace fs = std::filesystem;
using fuzz_targets::Outcome;

// How a fixture must end. `plays`: the program was still running when the harness's
// work ran out (its retraces or its song ticks); it did not end.
struct Row {
  const char* fixture;  // HARNESS/FILE
  bool plays;
  int status;
  const char* diagnostics;   // found in the stderr lines ("" for none at all)
  const char* console = "";  // found on the start-up text screen
  int beeps = -1;            // -1: not looked at
};

constexpr bool kPlays = true, kEnds = false;
constexpr bool kAgrees = kPlays;  // a tool's harness that ran to its end

// clang-format off
const Row kTable[] = {
  // Level files (byte 0: the level less one; byte 1: the seed of the arrow keys).
  {"level/empty.txt", kEnds, 1, "Levels.txt: Level 1 not found"},
  {"level/marker_missing.txt", kEnds, 1, "Levels.txt: Level 1 not found"},
  {"level/end_marker_missing.txt", kEnds, 1, "Levels.txt: Level 2 not found"},
  {"level/wider_and_taller_than_the_grid.txt", kPlays, 0, ""},
  {"level/seven_monster_marks.txt", kPlays, 0, ""},
  {"level/open_edges.txt", kPlays, 0, ""},
  {"level/hero_past_column_39.txt", kEnds, 1, "Illegal function call"},
  {"level/monster_past_column_39.txt", kEnds, 1, "Illegal function call"},
  {"level/taller_than_the_screen.txt", kEnds, 1, "Illegal function call"},
  {"level/level_nine_has_no_password.txt", kPlays, 0, ""},
  {"level/every_byte_in_the_map.txt", kPlays, 0, ""},
  {"level/next_marker_inside_the_map.txt", kEnds, 1, "Levels.txt: Level 3 not found"},
  // Sprite files.
  {"sprite/empty.spr", kEnds, 1, "Fuzz.spr: not a sprite file"},
  {"sprite/lower_case_magic.spr", kEnds, 1, "not a sprite file"},
  {"sprite/short_pixels.spr", kPlays, 0, ""},
  {"sprite/zero_width.spr", kPlays, 0, ""},
  {"sprite/larger_than_its_slot.spr", kEnds, 1, "a 20x20 sprite is larger than its 398-pixel slot"},
  {"sprite/taller_than_the_screen.spr", kEnds, 1, "a 1x201 sprite does not fit on the screen"},
  {"sprite/bigger_than_a_cell.spr", kEnds, 1, "Illegal function call"},
  // Picture files.
  {"picture/empty.dmp", kEnds, 1, "Fuzz.dmp: not a picture file"},
  {"picture/lower_case_magic.dmp", kEnds, 1, "not a picture file"},
  {"picture/header_only.dmp", kPlays, 0, ""},
  {"picture/offset_below_the_palette.dmp", kEnds, 1, "Bad record number"},
  {"picture/offset_near_4_gib.dmp", kPlays, 0, ""},
  // Songs.
  {"song/empty.mid", kEnds, 1, "windmill.mid: not a MIDI file", "Not a .MID file!"},
  {"song/smpte_division.mid", kEnds, 1, "SMPTE", "Neg not handled"},
  {"song/fewer_chunks_than_tracks.mid", kEnds, 1, "track 2 has no \"MTrk\" chunk at offset"},
  {"song/longer_header.mid", kEnds, 1, "track 1 has no \"MTrk\" chunk at offset 14"},
  {"song/no_end_of_track.mid", kPlays, 0, ""},
  {"song/seventy_tracks.mid", kPlays, 0, ""},
  {"song/delta_time_overflow.mid", kPlays, 0, ""},
  {"song/sysex_length_wraps_negative.mid", kPlays, 0, ""},
  {"song/sysex_length_back_before_its_f0.mid", kPlays, 0, ""},
  {"song/chunk_length_before_the_start.mid", kEnds, 1, "Bad record number"},
  {"song/running_status_before_any_status.mid", kPlays, 0, ""},
  {"song/data_bytes_above_127.mid", kPlays, 0, ""},
  {"song/no_tracks.mid", kPlays, 0, ""},
  // Keys (byte 0: the mode; bytes 1, 2: the text cursor; then three bytes an event).
  {"keys/line_longer_than_255.bin", kPlays, 0, "", "", 15},
  {"keys/full_key_buffer.bin", kPlays, 0, "", "", 4},
  {"keys/refused_line_on_the_terminal.bin", kPlays, 0, "", "a,b\n\nRedo from start\nPassword? "},
  {"keys/unknown_keys.bin", kPlays, 0, "", "", 0},
  {"keys/window_closed.bin", kEnds, 0, ""},
  {"keys/line_at_the_bottom_right.bin", kPlays, 0, ""},
  // The command line (arguments separated by NUL bytes).
  {"command_line/missing_folder.txt", kEnds, 1, "Path not found"},
  {"command_line/forbidden_character.txt", kEnds, 1, "Bad file name (\"A<B.MID\")"},
  {"command_line/missing_song.txt", kEnds, 1, "NOSUCH.MID: not a MIDI file", "Not a .MID file!"},
  {"command_line/a_folder.txt", kEnds, 1, "Path/File access error"},
  {"command_line/unknown_option.txt", kEnds, 2, "unknown option '--bogus'"},
  {"command_line/song_with_trailing_blanks.txt", kPlays, 0, ""},
  // Replay files (--replay): refused before the game starts.
  {"replay/no_seed_line.rec", kEnds, 2, "fuzz.rec:1: the first line must be \"seed N\""},
  {"replay/seed_too_large.rec", kEnds, 2, "fuzz.rec:1: expected \"seed N\" with N from 0 to 4294967295"},
  {"replay/unknown_key.rec", kEnds, 2, "fuzz.rec:2: unknown key \"Bogus\""},
  {"replay/retrace_zero.rec", kEnds, 2, "fuzz.rec:2: retrace numbers start at 1"},
  {"replay/events_out_of_order.rec", kPlays, 0, ""},
  // Level links (byte 0 mod 3: 0 the link's text, 2 an inflated payload).
  {"link/not_a_link.txt", kEnds, 2, "this is not a Dravick 2 level link"},
  {"link/newer_version.txt", kEnds, 2, "made by a newer Dravick 2 (link version 9; this one reads version 1)"},
  {"link/no_version_number.txt", kEnds, 2, "the link is damaged (no version number)"},
  {"link/checksum_does_not_match.txt", kEnds, 2, "the link is damaged (its checksum does not match)"},
  {"link/level_size_past_the_end.bin", kEnds, 2, "the link is damaged (the level file's size does not fit)"},
  {"link/recording_size_near_4_gib.bin", kEnds, 2, "the link is damaged (the recording's size does not fit)"},
  {"link/bytes_after_the_content.bin", kEnds, 2, "the link is damaged (bytes after its content)"},
  {"link/unknown_flags.bin", kEnds, 2, "the link is damaged (unknown flags)"},
  // The tools' harnesses: passing means the tool and the game agree (else they abort).
  {"tool_sprite/finding-1x201-taller-than-the-screen.spr", kAgrees, 0, ""},
};
// clang-format on

const fs::path kFixtures = fs::path(D2_SOURCE_DIR) / "tests" / "fixtures" / "bad";

std::vector<std::uint8_t> ReadFixture(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome RunFixture(const std::string& fixture) {
  const std::string harness = fixture.substr(0, fixture.find('/'));
  const fuzz_targets::Target target = fuzz_targets::TargetNamed(harness);
  if (target == nullptr) {
    ADD_FAILURE() << "no harness named " << harness;
    return {};
  }
  const fuzz_targets::Workspace workspace;
  const std::vector<std::uint8_t> bytes = ReadFixture(kFixtures / fixture);
  return target(workspace, bytes);
}

TEST(BadInput, EveryFixtureEndsAsItsRowSays) {
  for (const Row& row : kTable) {
    SCOPED_TRACE(row.fixture);
    ASSERT_TRUE(fs::is_regular_file(kFixtures / row.fixture));
    const Outcome outcome = RunFixture(row.fixture);
    EXPECT_EQ(!outcome.ended, row.plays);
    EXPECT_EQ(outcome.status, row.status);
    if (std::string_view(row.diagnostics).empty()) {
      EXPECT_EQ(outcome.diagnostics, "");
    } else {
      EXPECT_NE(outcome.diagnostics.find(row.diagnostics), std::string::npos)
          << outcome.diagnostics;
    }
    EXPECT_NE(outcome.console.find(row.console), std::string::npos) << outcome.console;
    if (row.beeps >= 0) {
      EXPECT_EQ(outcome.beeps, row.beeps);
    }
  }
}

TEST(BadInput, EveryFixtureHasARow) {
  std::set<std::string> listed;
  for (const Row& row : kTable) listed.insert(row.fixture);
  for (const fs::directory_entry& harness : fs::directory_iterator(kFixtures)) {
    if (!harness.is_directory())
      continue;
    for (const fs::directory_entry& file : fs::directory_iterator(harness.path())) {
      const std::string fixture =
          harness.path().filename().string() + "/" + file.path().filename().string();
      EXPECT_TRUE(listed.contains(fixture)) << fixture << " has no row in the table";
    }
  }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program opens for itself, and the files it writes: an odd file is
// refused with one line and never read without end, an output never destroys an input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/run_program.hpp"
#include "tests/support/read_file.hpp"
#include "tests/support/unprivileged.hpp"

namespace {

using app_test::Program;

using testing_support::ReadFile;

// One line on stderr, holding `part`.
void ExpectOneLine(const std::string& err, const std::string& part) {
  // The first line end must also be the last character, which rules out a second line. Empty text
  // gets through here, since npos equals 0 - 1 in an unsigned size, and fails on the search below.
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_NE(err.find(part), std::string::npos) << err;
}

// What stands at a path in each case: a FIFO with no writer (opening it to read would
// wait for ever), a link to /dev/zero (never ends), a folder.
enum class Odd { kFifo, kZeroLink, kFolder };

void Make(Odd odd, const std::filesystem::path& path) {
  switch (odd) {
    case Odd::kFifo:
      // A failed ASSERT leaves only this function, not the test that called it; the failure is
      // still recorded.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      break;
    case Odd::kZeroLink:
      std::filesystem::create_symlink("/dev/zero", path);
      break;
    case Odd::kFolder:
      std::filesystem::create_directory(path);
      break;
  }
}

// The tests that loop over these trace the case as a number: 0 is the FIFO, 1 the link, 2 the
// folder.
constexpr Odd kOdd[] = {Odd::kFifo, Odd::kZeroLink, Odd::kFolder};

// Settings are optional, so the run must go on and end with 0, with the one line as its only
// complaint. If the program opened the FIFO and waited, the test would hang rather than fail.
TEST(HostFiles, AnOddSettingsFileIsReportedAndTheDefaultsAreUsed) {
  for (const Odd odd : kOdd) {
    SCOPED_TRACE(static_cast<int>(odd));
    Program p;
    p.settings_file = p.work.path() / "dravick2.conf";
    Make(odd, *p.settings_file);
    EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--frames", "2"}), 0);
    // The link is judged by what it leads to: /dev/zero is a device, so it shares the FIFO's
    // wording, and only the folder has its own.
    ExpectOneLine(p.err.str(), "dravick2: " + p.settings_file->string() + ": the settings file " +
                                   (odd == Odd::kFolder ? "is a folder" : "is not a regular file") +
                                   "; the defaults are used");
  }
}

// Unlike the settings, a replay that was asked for cannot be replaced by defaults, so the run ends
// with 2.
TEST(HostFiles, AnOddOrHugeReplayIsRefusedBeforeTheGame) {
  for (const Odd odd : kOdd) {
    SCOPED_TRACE(static_cast<int>(odd));
    Program p;
    Make(odd, p.work.path() / "keys.rec");
    EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--replay", "keys.rec"}), 2);
    // The text stops before the reason, which may differ between the kinds.
    ExpectOneLine(p.err.str(), "dravick2: --replay keys.rec: the file is ");
  }
  // A gigabyte without a line end (sparse: it costs no disk).
  Program p;
  // The start is a valid replay line, so the refusal has to come from the size and not from the
  // first bytes.
  std::ofstream(p.work.path() / "huge.rec") << "seed 1";
  // Growing the file fills it with zero bytes, so no line end ever comes; 1 << 30 bytes is 16
  // times the 64 MiB limit.
  std::filesystem::resize_file(p.work.path() / "huge.rec", std::uintmax_t{1} << 30);
  EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--replay", "huge.rec"}), 2);
  ExpectOneLine(p.err.str(), "dravick2: --replay huge.rec: the file is larger than 64 MiB\n");
}

// The song is opened by the game itself, so the error is the game's own and the status is 1, not
// the 2 of a refused option.
TEST(HostFiles, AnOddSongOnTheCommandLineStopsTheGameAsAFolderDoes) {
  for (const Odd odd : kOdd) {
    SCOPED_TRACE(static_cast<int>(odd));
    Program p;
    Make(odd, p.work.path() / "song.mid");
    EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--frames", "2000", "song.mid"}), 1);
    EXPECT_NE(p.err.str().find("Path/File access error"), std::string::npos) << p.err.str();
  }
}

// Sets up one of each input, then names each in turn as an output. A case passes only if the run
// is refused with 2 and every input still has its bytes.
TEST(HostFiles, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  Program p;
  std::ofstream(p.work.path() / "song.mid") << "MThd the player's own song";
  std::ofstream(p.work.path() / "keys.rec") << "seed 5\n";
  std::ofstream(p.work.path() / "font.sf2") << "RIFF the player's soundfont";
  p.settings_file = p.work.path() / "dravick2.conf";
  std::ofstream(*p.settings_file) << "# the player's settings\n";
  p.state_folder = p.work.path() / "state";
  std::filesystem::create_directory(*p.state_folder);
  std::ofstream(*p.state_folder / "progress") << "level = 7\n";
  // Each input, as it must be after every case.
  const std::vector<std::filesystem::path> kept = {"font.sf2", "dravick2.conf", "state/progress"};
  std::vector<std::string> kept_bytes;
  // Taken from the disk before the first run, so the later checks compare with what was really
  // there.
  for (const auto& file : kept) kept_bytes.push_back(ReadFile(p.work.path() / file));
  const std::string song = ReadFile(p.work.path() / "song.mid");
  // The game's own files, in a copy of the game folder that may be spoilt.
  const auto game = p.work.path() / "game";
  // A case that failed would overwrite Levels.txt, so the runs get a copy and the shared game data
  // stays out of reach.
  std::filesystem::copy(p.data, game, std::filesystem::copy_options::recursive);
  const std::string levels = ReadFile(game / "levels" / "Levels.txt");
  // The relative target is resolved from the link's own folder, so it leads to the song beside it.
  std::filesystem::create_symlink("song.mid", p.work.path() / "link.mid");
  // Relative names are looked up in the work folder. The cases go beyond equal spelling: link.mid
  // and SONG.MID both mean song.mid, one through a link and the other through its capitals.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kCases[] = {
      {{"--midi-capture", "song.mid", "song.mid"},
       "--midi-capture song.mid is the same file as the song song.mid"},
      {{"--midi-log", "link.mid", "SONG.MID"},
       "--midi-log link.mid is the same file as the song SONG.MID"},
      {{"--record", "game/levels/Levels.txt"},
       "--record game/levels/Levels.txt is the same file as the game's levels/Levels.txt"},
      {{"--replay", "keys.rec", "--record", "keys.rec"},
       "--record keys.rec is the same file as --replay keys.rec"},
      {{"--shot", "1:song.mid", "song.mid"}, "--shot song.mid is the same file as the song"},
      {{"--soundfont", "font.sf2", "--record", "font.sf2"},
       "--record font.sf2 is the same file as --soundfont font.sf2"},
      {{"--midi-log", "dravick2.conf"},
       "--midi-log dravick2.conf is the same file as the "
       "settings file"},
      {{"--record", "state/progress"},
       "--record state/progress is the same file as the kept "
       "progress file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    // One Program serves all cases, so the earlier line is cleared before the check for a single
    // line.
    p.err.str("");
    std::vector<std::string> args = {"--headless", "--data", game.string(), "--frames", "5"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(p.Run(args), 2);
    ExpectOneLine(p.err.str(), c.says);
    EXPECT_EQ(ReadFile(p.work.path() / "song.mid"), song);
    EXPECT_EQ(ReadFile(game / "levels" / "Levels.txt"), levels);
    EXPECT_EQ(ReadFile(p.work.path() / "keys.rec"), "seed 5\n");
    // Checked after each case and not once at the end, so damage is reported under the case that
    // did it.
    for (std::size_t i = 0; i < kept.size(); ++i)
      EXPECT_EQ(ReadFile(p.work.path() / kept[i]), kept_bytes[i]) << kept[i];
  }
  // /dev/null is nobody's input: it may stand for any output.
  p.err.str("");
  // Both outputs name it at once, so the rule against two outputs of one name has to let it
  // through too.
  EXPECT_EQ(p.Run({"--headless", "--data", game.string(), "--frames", "5", "--midi-log",
                   "/dev/null", "--record", "/dev/null"}),
            0)
      << p.err.str();
}

// Pairs of outputs that meet in one file, by the same name, by ./ in front of it, or through a
// link. None of the files exists yet, so the names must be resolved without them.
TEST(HostFiles, TwoOutputsOfOneNameAreRefusedBeforeAnythingIsWritten) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kCases[] = {
      {{"--midi-capture", "same", "--midi-log", "same"},
       "--midi-capture same is the same file as --midi-log same; one would overwrite the other"},
      {{"--record", "x", "--shot", "5:x"}, "--shot x is the same file as --record x"},
      {{"--shot", "5:x.png", "--shot", "6:./x.png"},
       "--shot ./x.png is the same file as --shot x.png"},
      {{"--record", "x", "--midi-log", "link"}, "--midi-log link is the same file as --record x"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.says);
    // A new Program for each case gives an empty folder, on which the count at the end relies.
    Program p;
    std::filesystem::create_symlink("x", p.work.path() / "link");  // to a file not there yet
    std::vector<std::string> args = {"--headless", "--data", p.data.string(), "--frames", "10"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(p.Run(args), 2);
    ExpectOneLine(p.err.str(), c.says);
    // The link is the one entry allowed; a second would be an output that was created before the
    // refusal.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.work.path()), {}), 1);
  }
}

TEST(HostFiles, ARefusedRunLeavesTheEarlierOutputsAsTheyWere) {
  Program p;
  std::ofstream(p.work.path() / "precious.rec") << "seed 5\n40 down Left\n";
  const std::string precious = ReadFile(p.work.path() / "precious.rec");
  // Checks the bytes and also that the recording is alone in the folder, so a temporary file left
  // behind fails as well.
  const auto expect_kept = [&] {
    EXPECT_EQ(ReadFile(p.work.path() / "precious.rec"), precious);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.work.path()), {}), 1);
  };
  // An output that cannot be written refuses the run before any other is opened.
  EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--record", "precious.rec",
                   "--midi-log", "/nonexistent/dir/x.log"}),
            2);
  ExpectOneLine(p.err.str(),
                "dravick2: --midi-log /nonexistent/dir/x.log: the file cannot be "
                "written: its folder cannot be used (No such file or directory)");
  // The recording could have been written and comes first on the command line, yet the bad log
  // after it must keep it untouched.
  expect_kept();
  // A window run without a display to open it on.
  p.err.str("");
  // All are unset so that the run fails on a desktop too; SDL_VIDEODRIVER could otherwise pick a
  // driver that needs no display.
  const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::optional<std::string>> saved;
  for (const char* variable : kDisplayVariables) {
    const char* value = std::getenv(variable);
    // Copied into a string because getenv's pointer may not outlive the unsetenv; nullopt keeps
    // "not set" apart from "set but empty".
    saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    ::unsetenv(variable);
  }
  // The status is kept and checked only once the environment is back, so later tests find it as it
  // was.
  const int windowed = p.Run({"--data", p.data.string(), "--record", "precious.rec"});
  for (std::size_t i = 0; i < saved.size(); ++i) {
    // A variable that was not set before stays unset.
    if (saved[i])
      ::setenv(kDisplayVariables[i], saved[i]->c_str(), 1);
  }
  EXPECT_EQ(windowed, 1);
  ExpectOneLine(p.err.str(), "no display to open the window on");
  expect_kept();
  // A run that plays replaces it, whole, and leaves no temporary file.
  EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--frames", "5", "--seed", "3",
                   "--record", "precious.rec"}),
            0);
  // A run without keys records just its seed line. The old text was longer, so any rest of "40
  // down Left" would show that it was not replaced whole.
  EXPECT_EQ(ReadFile(p.work.path() / "precious.rec"), "seed 3\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.work.path()), {}), 1);
}

// Opening a FIFO to write normally waits until somebody reads it, so these runs must notice that
// nobody does instead of hanging.
TEST(HostFiles, AFifoOutputNobodyReadsIsRefusedAtOnce) {
  for (const char* option : {"--record", "--midi-log", "--midi-capture"}) {
    SCOPED_TRACE(option);
    Program p;
    Make(Odd::kFifo, p.work.path() / "out");
    EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--frames", "5", option, "out"}), 2);
    ExpectOneLine(p.err.str(), "out");
    EXPECT_NE(p.err.str().find("is a FIFO that nobody reads"), std::string::npos);
  }
  Program shot;
  Make(Odd::kFifo, shot.work.path() / "out");
  // A shot fails with other words and with status 1, where the options above are refused with 2.
  EXPECT_EQ(
      shot.Run({"--headless", "--data", shot.data.string(), "--frames", "5", "--shot", "5:out"}),
      1);
  ExpectOneLine(shot.err.str(), "cannot write shot");
  // One that is read is written as any file: here the MIDI log of a short run.
  Program read;
  const auto fifo = read.work.path() / "out";
  Make(Odd::kFifo, fifo);
  // O_NONBLOCK lets the reading end open at once though nobody writes yet. It must be open before
  // the run, or the FIFO would count as unread.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(
      read.Run({"--headless", "--data", read.data.string(), "--frames", "5", "--midi-log", "out"}),
      0)
      << read.err.str();
  char bytes[4096];
  // Nothing is read while the run goes on, so its log has to fit in the pipe's buffer; five frames
  // keep it short.
  const ssize_t got = ::read(reader, bytes, sizeof bytes);
  ::close(reader);
  // 0 would mean that the writer closed without sending anything, -1 that the read failed.
  EXPECT_GT(got, 0);
}

TEST(HostFiles, AnOutputThroughADescriptorsNameIsWrittenAfterWhatIsThere) {
  // `--midi-log /dev/stdout > out.txt`: the file the shell opened is written through,
  // never replaced behind the shell's back.
  Program p;
  const auto file = p.work.path() / "out.txt";
  // Plays the shell's part: it creates the file and keeps the descriptor open during the run, with
  // five bytes already written through it.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "head\n", 5), 5);
  struct stat before {};
  ASSERT_EQ(::fstat(fd, &before), 0);
  // Names the open descriptor itself, as /dev/stdout does for descriptor 1.
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--frames", "5", "--midi-log", name}),
            0)
      << p.err.str();
  ::close(fd);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // The same inode shows that the file was written through; a temporary file renamed over it would
  // have brought a new one.
  EXPECT_EQ(after.st_ino, before.st_ino);
  const std::string text = ReadFile(file);
  // A search from the end limited to position 0 asks whether the text starts with "head". Together
  // with the size above 5 it shows that the log was added after it.
  EXPECT_EQ(text.rfind("head\n", 0), 0u);
  EXPECT_GT(text.size(), 5u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.work.path()), {}), 1);
}

TEST(HostFiles, ControlCharactersInNamesAreShownEscaped) {
  Program p;
  // An escape sequence that would colour the terminal, and a line end that would split the message
  // in two.
  const std::string name = "a\x1b[31mred\nname.rec";
  EXPECT_EQ(p.Run({"--headless", "--data", p.data.string(), "--replay", name}), 2);
  // Compared whole: each control byte becomes a backslash, an x and two hex digits, and the rest
  // of the name stays readable.
  EXPECT_EQ(p.err.str(), "dravick2: --replay a\\x1b[31mred\\x0aname.rec: cannot read the file\n");
  // The game's own lines too (the machine's, naming the song).
  Program song;
  EXPECT_EQ(song.Run({"--headless", "--data", song.data.string(), "--frames", "100", "x\x07y"}), 1);
  // The song's name is shown in capitals but the x of the escape is small, so the escaping comes
  // after the change of case.
  EXPECT_NE(song.err.str().find("X\\x07Y"), std::string::npos) << song.err.str();
  EXPECT_EQ(song.err.str().find('\x07'), std::string::npos);
}

TEST(HostFiles, AnUnreadableGameFolderIsSaidInTheProgramsWords) {
  // Root may read a folder whatever its permissions say, so the body has to run as an ordinary
  // user to be refused.
  testing_support::AsUnprivilegedUser([] {
    Program p;
    const auto locked = p.work.path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_EQ(p.Run({"--headless", "--data", "locked", "--frames", "2"}), 2);
    // Given back before the message is checked, so that the folder can be opened and cleared away
    // again.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    // Ends at the bracket because the system's own reason follows it.
    ExpectOneLine(p.err.str(), "dravick2: --data locked: the folder cannot be read (");
  });
}

}  // namespace

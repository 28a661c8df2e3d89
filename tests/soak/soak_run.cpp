// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/soak_run.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "game/game.hpp"
#include "game/main_menu.hpp"
#include "game/screens.hpp"
#include "game/startup.hpp"
#include "host/common/recording_host.hpp"
#include "machine/keys.hpp"
#include "machine/machine.hpp"
#include "play/game_values.hpp"
#include "rig/headless_run.hpp"
#include "rig/temp_folder.hpp"

namespace soak {

namespace {

namespace fs = std::filesystem;
using machine::HostEvent;
using machine::KeyId;

// Eight small levels, one for every password, each cleared by walking right, so that
// random keys finish the game too.
std::string EasyLevels() {
  // Each level is its number, CR LF, then three rows; the next number closes it, so "9Q" closes
  // level 8. The hero starts in column 1 with gold in columns 3 and 5 and the wall at 6, so a
  // single walk to the right takes it all.
  std::string levels;
  for (int level = 1; level <= 8; ++level) {
    levels += std::to_string(level) + "\r\n#######\r\n#S . .#\r\n#######\r\n";
  }
  return levels + "9Q";
}

// Aborts the process when the game stops passing retraces: a hang that a frame limit
// cannot end, since it never reaches the next retrace.
class Watchdog {
 public:
  explicit Watchdog(int seconds) : seconds_(seconds), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      // The flag changes under the mutex, so Watch cannot test it, find it false and then sleep
      // through the notification.
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // The thread uses the members, so it has to finish before they are destroyed.
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Called on the game's side while Watch reads on its own thread. Relaxed order is enough, as no
  // other data is published through these two values.
  void Tick(std::uint64_t retrace) {
    retrace_.store(retrace, std::memory_order_relaxed);
    last_tick_.store(Now(), std::memory_order_relaxed);
  }
  void StartRun(int run, std::uint32_t game_seed) {
    run_.store(run);
    game_seed_.store(game_seed);
    // Gives the new run the full time limit and clears the previous run's retrace from the report.
    Tick(0);
  }

 private:
  static std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  void Watch() {
    std::unique_lock lock(mutex_);
    // Returns false after each second without a stop, so a hang is noticed about a second after
    // the limit at the latest. The destructor's notification ends the loop at once.
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) {
      // The clock is in milliseconds: a limit of 60 s compares against 60000.
      if (Now() - last_tick_.load(std::memory_order_relaxed) > seconds_ * 1000LL) {
        std::fprintf(stderr,
                     "soak: hung: no retrace for %d s in run %d (game seed %u), after retrace "
                     "%llu\n",
                     seconds_, run_.load(), game_seed_.load(),
                     static_cast<unsigned long long>(retrace_.load()));
        std::abort();
      }
    }
  }

  int seconds_;
  // Starts at the present time, not 0, so the thread does not see a huge gap before the first
  // StartRun.
  std::atomic<std::int64_t> last_tick_{Now()};
  std::atomic<std::uint64_t> retrace_{0};
  std::atomic<int> run_{0};
  std::atomic<std::uint32_t> game_seed_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  // Declared last because members are initialised in this order: the thread starts running Watch
  // at once, and what it reads must exist by then.
  std::thread thread_;
};

KeyId Key(std::string_view name) {
  return machine::KeyFromName(name).value_or(machine::keys::kSpace);
}

// A player who hits keys at random, most often the ones the game answers to: the arrows
// (held for a while, as in play), the menu's digits, Escape, Return, letters and now and
// then a whole password.
class RandomKeys : public machine::Host {
 public:
  RandomKeys(std::mt19937& dice, Watchdog& watchdog) : dice_(dice), watchdog_(watchdog) {
    play::GameValues values;
    play::ResetLevelAndPasswords(values);
    // Entry 0 is skipped. PressSomething picks with Below(8), so at least eight entries must
    // follow it.
    for (std::size_t level = 1; level < values.password_table.size(); ++level) {
      passwords_.push_back(values.password_table[level]);
    }
  }

  // Returns at once whatever time is asked for, so this host adds no real waiting and the soak is
  // not held to the game's speed.
  machine::HostTurn WaitUntil(machine::MachineTime) override { return machine::HostTurn::kNone; }
  void FrameTaken(const machine::FrameView& frame) override { watchdog_.Tick(frame.retrace); }
  void SendMidi(const machine::MidiMessage&) override {}

  // Releases come first, so a key let go at this retrace can be pressed again in the same call.
  // While a password is queued nothing else is rolled, which keeps random keys from being mixed
  // into it.
  void TakeEvents(std::uint64_t retrace, std::vector<HostEvent>& out) override {
    std::erase_if(held_, [&](const Held& h) {
      if (h.until > retrace)
        return false;
      out.push_back({HostEvent::Kind::KeyUp, h.key, 0});
      return true;
    });
    if (!typing_.empty()) {
      // A letter pressed at retrace 10 is released at 11 and the next is pressed at 12, so a
      // doubled letter arrives as two separate presses.
      if (retrace % 2 == 0) {  // one key every other retrace, each held for one
        Press(out, retrace, typing_.front(), 1);
        typing_.erase(typing_.begin());
      }
      return;
    }
    if (Below(100'000) == 0) {
      out.push_back({HostEvent::Kind::Quit, 0, 0});  // the window is closed
      return;
    }
    // Something is pressed on about one retrace in ten.
    if (Below(10) != 0)
      return;
    PressSomething(out, retrace);
  }

 private:
  struct Held {
    KeyId key;
    std::uint64_t until;
  };

  // The range is 0 to n - 1, so n must be at least 1. The standard leaves the distribution's
  // algorithm to the library, so one seed can give other keys with another standard library.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }

  void Press(std::vector<HostEvent>& out, std::uint64_t retrace, KeyId key, int hold) {
    // A key already down is not pressed again. This keeps one entry per key in held_, so the
    // earlier release time stands and one KeyUp follows.
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.key == key; }))
      return;
    out.push_back({HostEvent::Kind::KeyDown, key, 0});
    held_.push_back({key, retrace + static_cast<std::uint64_t>(hold)});
  }

  void PressSomething(std::vector<HostEvent>& out, std::uint64_t retrace) {
    namespace keys = machine::keys;
    static constexpr std::array<KeyId, 4> kArrows = {keys::kLeft, keys::kRight, keys::kUp,
                                                     keys::kDown};
    static constexpr std::array<KeyId, 5> kDigits = {keys::k1, keys::k2, keys::k3, keys::k4,
                                                     keys::k5};
    // Out of 100: arrows 45, menu digits 20 (mostly "1"), Return 6, Escape 3, letters 14,
    // a password 4, Backspace 2, Space 2, Shift 2, all keys let go 2.
    const int roll = Below(100);
    // The bounds are running totals of the shares above: 45, then 45 + 20 = 65, then 65 + 6 = 71,
    // and so on. Changing one share moves all the bounds after it.
    if (roll < 45) {
      Press(out, retrace, kArrows[static_cast<std::size_t>(Below(4))], 4 + Below(60));
    } else if (roll < 65) {
      // Half the rolls take "1" outright and the other half pick evenly among five, so "1" comes
      // up 50 + 10 = 60 times in 100 and the other digits 10 times each.
      const int digit = Below(10) < 5 ? 0 : Below(5);
      Press(out, retrace, kDigits[static_cast<std::size_t>(digit)], 1 + Below(6));
    } else if (roll < 71) {
      Press(out, retrace, keys::kReturn, 1 + Below(4));
    } else if (roll < 74) {
      Press(out, retrace, keys::kEscape, 1 + Below(20));
    } else if (roll < 88) {
      const char letter = static_cast<char>('A' + Below(26));
      Press(out, retrace, Key(std::string_view(&letter, 1)), 1 + Below(4));
    } else if (roll < 92) {
      // Only queues the keys; TakeEvents types them over the following retraces, with Return last.
      for (const char c : passwords_[static_cast<std::size_t>(Below(8))]) {
        // Maps 'c' to 'C' by its distance from 'a', which holds only for lower-case letters.
        const char upper = static_cast<char>(c - 'a' + 'A');
        typing_.push_back(Key(std::string_view(&upper, 1)));
      }
      typing_.push_back(keys::kReturn);
    } else if (roll < 94) {
      Press(out, retrace, keys::kBackspace, 1 + Below(3));
    } else if (roll < 96) {
      Press(out, retrace, keys::kSpace, 1 + Below(3));
    } else if (roll < 98) {
      Press(out, retrace, keys::kLeftShift, 2 + Below(30));
    } else {
      out.push_back({HostEvent::Kind::ReleaseAllKeys, 0, 0});
      // The one event lifts every key, so the pending releases are dropped with it and no KeyUp
      // follows for them.
      held_.clear();
    }
  }

  // Shared with RunSoak, not copied: the draws made here move the sequence from which the next
  // run's game seed comes.
  std::mt19937& dice_;
  Watchdog& watchdog_;
  std::vector<std::string> passwords_;
  std::vector<Held> held_;
  std::vector<KeyId> typing_;
};

// The game's own round of screens (as game::RunProgram runs them), counting each entry.
int PlayProgram(machine::Machine& m, SoakReport& report, const std::function<void()>& level_ended) {
  using game::Screen;
  // The loop has no exit of its own. The function returns when something inside throws ProgramEnd,
  // and the status carried by it is the result.
  try {
    const auto g = std::make_unique<game::Game>(m);
    Screen screen = game::StartUp(*g);
    for (;;) {
      // Counted before the screen runs, so a screen in which the program ends is counted too.
      ++report.screens[screen];
      switch (screen) {
        case Screen::kMainMenu:
          screen = game::MainMenu(*g);
          break;
        case Screen::kStartMission:
          // Going on to another mission or to the completion screen means that the level was
          // cleared; other results, such as the menu, do not count. A ProgramEnd thrown in the
          // mission skips both the count and level_ended.
          screen = game::StartMission(*g);
          if (screen == Screen::kStartMission || screen == Screen::kGameComplete)
            ++report.levels_cleared;
          level_ended();
          break;
        case Screen::kEnterPassword:
          screen = game::EnterPassword(*g);
          break;
        case Screen::kShowStory:
          screen = game::ShowStory(*g);
          break;
        case Screen::kGameOver:
          screen = game::GameOver(*g);
          break;
        case Screen::kGameComplete:
          screen = game::GameComplete(*g);
          break;
        case Screen::kFarewell:
          game::Farewell(*g);
      }
    }
  } catch (const machine::ProgramEnd& end) {
    return end.status;
  }
}

// A copy of the shipped game folder with the eight small levels: in the temp folder, or
// where it is kept for replays (then it stays).
rig::TempFolder EasyFolder(const fs::path& kept) {
  return kept.empty() ? rig::TempFolder("d2soak") : rig::TempFolder::KeptAt(kept);
}

void FillEasyFolder(const fs::path& shipped, const rig::TempFolder& easy) {
  fs::copy(shipped, easy.path(), fs::copy_options::recursive);
  // Written after the copy, so the small levels replace the shipped file. In the other order
  // fs::copy would report an error on meeting the existing file.
  easy.Write(fs::path("levels") / "Levels.txt", EasyLevels());
}

}  // namespace

// For a line such as "VmHWM:   20480 kB", substr(6) drops the label, and stoull skips the blanks
// and stops at the unit, giving 20480. Where /proc or the line does not exist the result is 0.
std::uint64_t PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:"))
      return std::stoull(line.substr(6));
  }
  return 0;
}

SoakReport RunSoak(const SoakConfig& config) {
  SoakReport report;
  std::mt19937 dice(config.seed);
  // The folder goes beside the record file; a bare file name has an empty parent path, which puts
  // it in the current directory.
  const rig::TempFolder easy =
      EasyFolder(config.record_file.empty() ? fs::path()
                                            : config.record_file.parent_path() / "soak-easy-data");
  FillEasyFolder(config.shipped_data, easy);
  Watchdog watchdog(config.hang_seconds);

  while (report.retraces < config.retraces) {
    // Even runs, the first included, play the shipped folder and odd runs the small levels.
    const bool shipped = report.programs % 2 == 0;
    const fs::path folder = shipped ? config.shipped_data : easy.path();
    const std::uint32_t game_seed = static_cast<std::uint32_t>(dice());
    // Becomes the run's frame limit: with 50000 wanted and 12000 passed, the next run may take
    // 38000.
    const std::uint64_t left = config.retraces - report.retraces;
    watchdog.StartRun(report.programs, game_seed);

    RandomKeys keys(dice, watchdog);
    machine::Host* host = &keys;
    std::ofstream record;
    std::optional<host::RecordingHost> recorder;
    if (!config.record_file.empty()) {
      // Every run truncates the file. As the loop stops at the first failure, the file is left
      // with the failing run's keys.
      record.open(config.record_file, std::ios::binary | std::ios::trunc);
      record << "# soak seed " << config.seed << ", run " << report.programs << ": --data "
             << folder.string() << " --frames " << left << "\n";
      host = &recorder.emplace(keys, record, game_seed);
    }

    int status = 0;
    std::uint64_t retraces = 0;
    std::string diagnostics;
    {
      // The machine lives only in this block, so the clock and the diagnostics are copied out
      // before it is destroyed.
      rig::HeadlessMachine run(*host, rig::HeadlessConfig(folder, game_seed, left));
      status = PlayProgram(*run.m, report, [&] {
        // Zero stands for "not measured yet", so later levels leave the first reading as it is.
        if (report.peak_kib_after_first_level == 0)
          report.peak_kib_after_first_level = PeakResidentKib();
      });
      // Capped at the run's share, so the total cannot pass config.retraces, which the soak test
      // expects to be met exactly.
      retraces = std::min(run.m->clock().RetraceCount(), left);
      diagnostics = run.diagnostics.str();
    }
    // A run that ended before its first retrace counts as one, so the loop always moves towards
    // its end.
    report.retraces += std::max<std::uint64_t>(retraces, 1);
    ++report.programs;
    ++report.exit_statuses[status];
    if (status != 0 && report.failure.empty()) {
      // The count has already been raised, so one is taken off to give the number that the
      // watchdog and the record file use.
      report.failure = "run " + std::to_string(report.programs - 1) + " (game seed " +
                       std::to_string(game_seed) + ", " + folder.string() + "): status " +
                       std::to_string(status) + ": " + diagnostics;
      break;
    }
  }
  report.peak_kib_at_end = PeakResidentKib();
  return report;
}

std::string Summary(const SoakConfig& config, const SoakReport& report) {
  using game::Screen;
  // Uses find because the report is const and operator[] would insert; a screen that was not
  // entered counts as 0.
  auto count = [&](Screen s) {
    const auto it = report.screens.find(s);
    return it == report.screens.end() ? std::uint64_t{0} : it->second;
  };
  std::ostringstream out;
  out << "soak seed " << config.seed << ": " << report.retraces << " retraces, " << report.programs
      << " runs; menu " << count(Screen::kMainMenu) << ", levels started "
      << count(Screen::kStartMission) << ", cleared " << report.levels_cleared << ", password "
      << count(Screen::kEnterPassword) << ", story " << count(Screen::kShowStory) << ", game over "
      << count(Screen::kGameOver) << ", complete " << count(Screen::kGameComplete) << ", farewell "
      << count(Screen::kFarewell) << "; peak RSS " << report.peak_kib_after_first_level
      << " KiB after the first level, " << report.peak_kib_at_end << " KiB at the end";
  return out.str();
}

}  // namespace soak

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/clock.hpp"
#include "machine/display.hpp"
#include "machine/errors.hpp"
#include "machine/files.hpp"
#include "machine/host.hpp"
#include "machine/keyboard.hpp"
#include "machine/mpu401.hpp"
#include "machine/program_end.hpp"
#include "machine/random.hpp"
#include "machine/text.hpp"
#include "machine/vga.hpp"

namespace machine {

struct MachineConfig {
  std::filesystem::path game_folder = ".";
  std::filesystem::path working_directory = ".";
  std::string command_line_tail;  // everything after the program's name, as typed
  std::optional<std::uint32_t> seed;
  std::optional<std::uint64_t> frame_limit;  // end the program at retrace N + 1
  // FatalError's key prompt is skipped when nobody can answer it (headless runs,
  // standard input or output redirected to a file).
  bool fatal_error_waits_for_key = true;
  std::ostream* console = &std::cout;      // the start-up text screen
  std::ostream* diagnostics = &std::cerr;  // one line per failure, for the player
  // The MPU-401's base port; none when MIDI is switched off.
  std::optional<std::uint16_t> mpu_base = 0x330;
  // Tests: the MPU-401's status port answers from this script; unset, it is always ready.
  Mpu401::StatusScript mpu_status;
  // Sees every byte written to the MPU-401's data port, with the number of the last
  // retrace begun before it (0 before the first).
  std::function<void(std::uint64_t retrace, std::uint8_t byte)> midi_byte_observer;
  // Sees the host path of every content file the game opens.
  std::function<void(const std::filesystem::path& file)> file_observer;
};

// The emulated PC: its ports, its clock and the services the game calls.
class Machine {
 public:
  Machine(Host& host, MachineConfig config);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Port I/O as the game's code does it.
  std::uint8_t In(std::uint16_t port);
  void Out(std::uint16_t port, std::uint8_t value);

  Display& display() { return display_; }
  Text& text() { return text_; }
  Keyboard& keyboard() { return keyboard_; }
  Files& files() { return files_; }
  Random& random() { return random_; }
  Vga& vga() { return vga_; }
  RetraceClock& clock() { return clock_; }
  Host& host() { return host_; }
  const MachineConfig& config() const { return config_; }

  // The command-line tail without leading spaces, a..z upper-cased.
  std::string CommandTail() const;

  // Ends the program with status 0, closing every file.
  [[noreturn]] void EndProgram();
  // Ends the program after an unusable content file: one line on stderr, status 1.
  [[noreturn]] void EndProgramFailed(std::string_view reason);
  // Stops the program with a run-time error: its message on the screen, the key
  // prompt, one line on stderr naming `context` when given, status 1.
  [[noreturn]] void FatalError(ErrorCode code, Service where, std::string_view context = {});

  // Loops that poll without waiting (keyboard, MPU-401 status) call this: after more
  // polls in a row than any pass of the play loop makes, the clock moves to the next
  // retrace start, so idling costs no CPU and never hangs a headless run.
  void NoteIdlePoll();
  static constexpr int kIdlePollLimit = 64;

  // Writes a diagnostic line ("dravick2: ...") on stderr.
  void Diagnose(std::string_view line);

 private:
  friend int RunUntilProgramEnd(Machine&, void (*)(void*), void*);
  friend int RunOnce(Machine&, void (*)(void*), void*);
  friend void EndRun(Machine&, int);
  friend class RetraceClock;

  void OnRetraceStart(std::uint64_t retrace, MachineTime start);
  // The fatal error's key prompt, its line and the end with status 1.
  [[noreturn]] void PromptAfterFatalError();
  // Until the host says `time` has come, giving it the thread for each turn it asks.
  void WaitForHost(MachineTime time);
  // Every end of the program comes here; a fatal error's line is said first.
  [[noreturn]] void End(int status);

  Host& host_;
  MachineConfig config_;
  RetraceClock clock_;
  Vga vga_;
  Display display_;
  Text text_;
  Keyboard keyboard_;
  Files files_;
  Random random_;
  std::optional<Mpu401> mpu_;
  bool last_status_bit3_ = false;
  int idle_polls_ = 0;
  std::vector<HostEvent> events_;
  // While a fatal error waits for its key: the line it ends with, whatever ends it.
  std::optional<std::string> fatal_line_;
  bool prompt_pending_ = false;  // a fatal error ended the run; its key prompt is to come
  // Where the program's end returns to, in a build that jumps there (program_end.cpp).
  ProgramEndPoint* end_point_ = nullptr;
  int end_status_ = 0;
};

}  // namespace machine

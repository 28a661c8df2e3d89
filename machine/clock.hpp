// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "machine/host.hpp"

namespace machine {

class Machine;

// Frame timing of a video mode, in dot clocks of 25.175 MHz.
struct DisplayTiming {
  std::uint64_t frame_period;    // dots from one retrace start to the next
  std::uint64_t retrace_length;  // dots during which status bit 3 reads 1
};
// 320x200 (and the start-up text screen): 800 x 449 dots, 70.086 Hz.
inline constexpr DisplayTiming kTiming70Hz{800 * 449, 800 * 2};
// 640x480: 800 x 525 dots, 59.94 Hz.
inline constexpr DisplayTiming kTiming60Hz{800 * 525, 800 * 2};

// The machine's clock. It never runs by itself: it moves only when the emulated PC
// waits (a retrace poll, an idle keyboard loop), and each retrace start it passes is
// announced to its machine, which takes the frame and the host's input there. The call
// is a direct one: the host may wait in it, and in the page's build every function on
// the way to a wait must be known (machine/host.hpp, GiveThreadToHost).
class RetraceClock {
 public:
  explicit RetraceClock(Machine& machine);

  MachineTime Now() const { return now_; }
  // Retraces begun since program start; the first is number 1.
  std::uint64_t RetraceCount() const { return retraces_; }
  bool InRetrace() const;

  // Moves the clock forward to `time`, announcing each retrace start on the way.
  void AdvanceTo(MachineTime time);
  void AdvanceToNextRetraceStart() { AdvanceTo(next_start_); }
  // Moves to the next change of the retrace signal: its end while in a retrace,
  // else the start of the next one.
  void AdvanceToNextEdge();

  // A mode set changes the timing from the next frame on.
  void SetTiming(DisplayTiming timing) { pending_timing_ = timing; }

 private:
  Machine& machine_;
  DisplayTiming timing_ = kTiming70Hz;
  DisplayTiming pending_timing_ = kTiming70Hz;
  MachineTime now_ = 0;
  MachineTime current_start_ = 0;  // start of the last retrace begun
  MachineTime next_start_;
  std::uint64_t retraces_ = 0;
};

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "machine/machine.hpp"

#include <utility>

#include "machine/diagnostic.hpp"
#include "machine/ports.hpp"

namespace machine {

Machine::Machine(Host& host, MachineConfig config)
    : host_(host),
      config_(std::move(config)),
      clock_(*this),
      display_(*this),
      text_(*this),
      keyboard_(*this),
      files_(*this, config_.game_folder, config_.working_directory),
      random_(config_.seed) {
  if (config_.mpu_base)
    mpu_.emplace(*config_.mpu_base, config_.mpu_status);
}

std::uint8_t Machine::In(std::uint16_t port) {
  // Tested ahead of the switch because the base port comes from the configuration and cannot be a
  // case label; with base 0x330 this is port 0x331.
  if (mpu_ && mpu_->IsStatusPort(port)) {
    NoteIdlePoll();
    return mpu_->ReadStatus(clock_.Now());
  }
  switch (port) {
    case kInputStatusPort: {
      idle_polls_ = 0;
      // A read that would answer as the one before it waits for the signal to change,
      // so a retrace wait ends exactly at the next edge and never spins.
      if (clock_.InRetrace() == last_status_bit3_)
        clock_.AdvanceToNextEdge();
      // Read again after the possible jump: if the last answer was 0 and no retrace is on, the
      // clock moves to the next edge and this read reports the retrace.
      last_status_bit3_ = clock_.InRetrace();
      return last_status_bit3_ ? static_cast<std::uint8_t>(kRetraceBit | kDisplayDisabledBit) : 0;
    }
    case kKeyboardDataPort:
      return keyboard_.ReadScanCode();
    case kDacDataPort:
      return vga_.ReadDacData();
    case kDacReadIndexPort:
      return vga_.ReadDacState();
    case kDacWriteIndexPort:
      return vga_.ReadDacWriteIndex();
    default:
      // Nothing answers on the bus; a loop waiting on such a port is idle.
      NoteIdlePoll();
      return 0xFF;
  }
}

void Machine::Out(std::uint16_t port, std::uint8_t value) {
  idle_polls_ = 0;
  if (mpu_ && mpu_->IsDataPort(port)) {
    if (config_.midi_byte_observer)
      config_.midi_byte_observer(clock_.RetraceCount(), value);
    mpu_->WriteData(value, clock_.Now(), host_);
    return;
  }
  switch (port) {
    case kDacReadIndexPort:
      vga_.WriteDacReadIndex(value);
      break;
    case kDacWriteIndexPort:
      vga_.WriteDacWriteIndex(value);
      break;
    case kDacDataPort:
      vga_.WriteDacData(value);
      break;
    default:
      break;
  }
}

std::string Machine::CommandTail() const {
  const std::string& raw = config_.command_line_tail;
  // For an empty or all-blank tail the search gives npos, which substr would reject with an
  // exception; the clamp to size() yields an empty string instead.
  std::string tail = raw.substr(std::min(raw.find_first_not_of(' '), raw.size()));
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return tail;
}

void Machine::EndProgram() {
  files_.CloseAll();
  End(0);
}

void Machine::EndProgramFailed(std::string_view reason) {
  Diagnose(reason);
  files_.CloseAll();
  End(1);
}

void Machine::End(int status) {
  // The window closed or the frame limit came while a fatal error waited for its key:
  // the end is the fatal error's.
  if (fatal_line_) {
    const std::string line = std::move(*fatal_line_);
    fatal_line_.reset();
    Diagnose(line);
    status = 1;
  }
  EndRun(*this, status);
}

void Machine::Diagnose(std::string_view line) {
  WriteDiagnostic(*config_.diagnostics, line);
}

void Machine::NoteIdlePoll() {
  // Polls 1 to 64 in a row return at once and the 65th moves the clock; a port write or an input
  // status read starts the count again.
  if (++idle_polls_ > kIdlePollLimit) {
    idle_polls_ = 0;
    clock_.AdvanceToNextRetraceStart();
  }
}

void Machine::WaitForHost(MachineTime time) {
  for (HostTurn turn = host_.WaitUntil(time); turn != HostTurn::kNone; turn = host_.WaitUntil(time))
    GiveThreadToHost(turn);
}

void Machine::OnRetraceStart(std::uint64_t retrace, MachineTime start) {
  if (config_.frame_limit && retrace > *config_.frame_limit)
    EndProgram();
  WaitForHost(start);

  FrameView frame;
  frame.retrace = retrace;
  frame.time = start;
  frame.graphics = vga_.IsGraphics();
  frame.width = vga_.Geometry().width;
  frame.height = vga_.Geometry().height;
  frame.pixels = vga_.Pixels();
  frame.dac = &vga_.Dac();
  host_.FrameTaken(frame);

  events_.clear();
  host_.TakeEvents(retrace, events_);
  bool quit = false;
  for (const HostEvent& event : events_) {
    if (event.kind == HostEvent::Kind::Quit) {
      quit = true;
    } else {
      keyboard_.Apply(event, start);
    }
  }
  keyboard_.OnRetraceStart(start);
  // Closing the window ends the program as the farewell screen's last key does.
  if (quit)
    EndProgram();
}

}  // namespace machine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL_stdinc.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/controls.hpp"
#include "host/common/frame_mailbox.hpp"
#include "host/common/overlay_text.hpp"
#include "host/common/pause_controller.hpp"
#include "host/common/presentation.hpp"
#include "host/midi/midi_sink.hpp"
#include "host/sdl/clock_gate.hpp"
#include "host/sdl/event_queue.hpp"
#include "host/sdl/input_translator.hpp"
#include "host/sdl/screenshot_writer.hpp"
#include "host/sdl/thread_wake.hpp"
#include "host/sdl/window_memory.hpp"
#include "host/sdl/window_sound.hpp"
#include "machine/host.hpp"

union SDL_Event;

namespace host {

class SdlDisplay;
class WindowPresenter;

// What the window's host does with the game's MIDI. Neither is owned; both outlive Run.
struct SdlSound {
  midi::MidiSink* midi = nullptr;      // every message, on the game's thread
  midi::AudioSource* audio = nullptr;  // rendered by the audio device's callback
  int sample_rate = 48000;             // the rate `audio` renders at
  int volume = 100;                    // percent, as the player last left it
  // Called on the main thread each time the player changes the volume.
  std::function<void(int volume)> volume_changed;
  // Asked on the main thread each pass; once it says yes the game is ended as a closed
  // window ends it, paused or not.
  std::function<bool()> stop_requested;
};

// What the window keeps between runs, and where F12's screenshots go.
struct WindowKeeping {
  std::filesystem::path screenshots;                   // the folder, made when needed
  std::optional<std::filesystem::path> geometry_file;  // the window's size, place, full screen
  bool fullscreen_chosen = false;  // the player's own --[no-]fullscreen wins over the file
};

// The players' host: the composition of the window's parts. The game runs on its own
// thread at the machine clock's pace (ClockGate); the thread that called Run owns SDL
// (SdlDisplay): it shows the newest finished frame, turns the window's events into the
// machine's input and hands both over.
class SdlHost final : public machine::Host {
 public:
  // The game, given the host to build its machine on; returns the exit status.
  using Game = std::function<int(machine::Host&)>;

  SdlHost(const Presentation& presentation, std::ostream& diagnostics, SdlSound sound = {},
          Controls controls = {}, const WindowKeeping& keeping = {});
  ~SdlHost() override;

  // Starts `game` and its clock at once, opens the window and then the audio device,
  // runs until the game ends, closes both and returns the game's status; 1, with one
  // line on `diagnostics`, when no window can be opened or no display is there to show
  // one (the game is then ended as if the window had been closed), and when the X
  // server goes away during the run (the same end). Without an audio device the game
  // runs silent, with one line on `diagnostics`.
  int Run(const Game& game);

  // Before Run: the lines to show over the picture, and what the speed keys ask for
  // (-1 a step slower, +1 faster), called on the window's thread.
  void SetOverlay(OverlayText* overlay) { overlay_ = overlay; }
  void OnSpeedStep(std::function<void(int direction)> step) { speed_step_ = std::move(step); }

  // Game thread.
  machine::HostTurn WaitUntil(machine::MachineTime time) override {
    clock_.WaitUntil(time);
    return machine::HostTurn::kNone;
  }
  void FrameTaken(const machine::FrameView& frame) override;
  void TakeEvents(std::uint64_t retrace, std::vector<machine::HostEvent>& out) override;
  void SendMidi(const machine::MidiMessage& message) override;
  void Beep() override { audio_.Beep(); }

 private:
  // Main thread: what the window's loop keeps from pass to pass (sdl_host.cpp).
  struct WindowInput;

  std::unique_ptr<WindowPresenter> OpenWindow(SdlDisplay& display);
  // Closes the window, or leaves it as it is when its display went away.
  void CloseWindow(std::unique_ptr<WindowPresenter> presenter, SdlDisplay& display);
  void ShowUntilGameEnds(WindowPresenter& presenter);
  void ShowPass(WindowInput& in, WindowPresenter& presenter);
  // One event of the window; true when the picture must be presented again.
  bool HandleEvent(const SDL_Event& event, WindowInput& in, WindowPresenter& presenter);
  bool HandleHotkey(InputTranslator::Action action, WindowInput& in, WindowPresenter& presenter);
  // The pause as the controller now has it, to the clock, the sound and the picture (the
  // keys and pads ask the controller themselves).
  void ApplyPause(WindowPresenter& presenter);
  void Deliver(std::vector<machine::HostEvent>& batch);
  void EndGame();  // as a closed window ends it

  std::ostream& diagnostics_;
  SdlSound sound_;
  Controls controls_;
  WindowSound audio_;
  PauseController pause_;  // main thread
  ScreenshotWriter screenshots_;
  WindowMemory memory_;
  ClockGate clock_;

  // The hand-off between the game's thread and the window's.
  ThreadWake wake_;  // a frame is waiting, or the game ended
  FrameMailbox mailbox_;
  std::atomic<bool> wake_pending_{false};
  std::atomic<bool> game_ended_{false};
  std::atomic<bool> display_lost_{false};  // the X server went away
  std::string display_error_;              // what the X server refused, when a request failed
  EventQueue events_;

  OverlayText* overlay_ = nullptr;  // shared with the game's thread; it locks itself
  std::uint64_t overlay_version_ = ~std::uint64_t{0};
  std::function<void(int direction)> speed_step_;
};

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_host.hpp"

#include <SDL.h>

#include <exception>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

#include "host/sdl/pad_input.hpp"
#include "host/sdl/sdl_display.hpp"
#include "host/sdl/window_presenter.hpp"
#include "machine/diagnostic.hpp"

namespace host {

namespace {

bool NeedsRedraw(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
    return true;
  if (event.type != SDL_WINDOWEVENT)
    return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      return true;
    default:
      return false;
  }
}

// Losing the focus and being minimised take the window away; getting the focus back and
// being restored bring it back, and so does a key or a click in it, also where the
// desktop sends no focus event (an X display without a window manager, say).
PauseController::Focus FocusOf(const SDL_Event& event) {
  using Focus = PauseController::Focus;
  if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN)
    return Focus::kBack;
  if (event.type != SDL_WINDOWEVENT)
    return Focus::kSame;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      return Focus::kAway;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      return Focus::kBack;
    default:
      return Focus::kSame;
  }
}

// How the run ended with the display: gone, or refusing what the window asked of it.
std::string DisplayLostMessage(const std::string& protocol_error) {
  if (protocol_error.empty())
    return "the display went away; the game has ended";
  return "the display refused a request for the window (" + protocol_error +
         "); the game has ended";
}

}  // namespace

SdlHost::SdlHost(const Presentation& presentation, std::ostream& diagnostics, SdlSound sound,
                 Controls controls, const WindowKeeping& keeping)
    : diagnostics_(diagnostics),
      sound_(std::move(sound)),
      controls_(std::move(controls)),
      audio_(sound_.audio, sound_.sample_rate, sound_.volume, sound_.volume_changed),
      pause_(controls_.auto_pause),
      screenshots_(presentation, keeping.screenshots, diagnostics),
      memory_(presentation, keeping.geometry_file, keeping.fullscreen_chosen) {}

SdlHost::~SdlHost() = default;

int SdlHost::Run(const Game& game) {
  SdlDisplay display;
  if (!display.EventsError().empty()) {
    machine::WriteDiagnostic(diagnostics_, display.EventsError());
    return 1;
  }
  // The machine starts at once and the window opens meanwhile (connecting to the display
  // takes tens of milliseconds); its frames wait in the mailbox, the newest is shown. The
  // game's thread never calls into SDL: it wakes this one through `wake_`.
  clock_.Start(ClockGate::Clock::now());
  int status = 1;
  std::exception_ptr failure;
  std::thread game_thread([&] {
    try {
      status = game(*this);
    } catch (...) {
      failure = std::current_exception();
    }
    game_ended_ = true;
    wake_.Signal();
  });
  std::unique_ptr<WindowPresenter> presenter = OpenWindow(display);
  if (presenter)
    ShowUntilGameEnds(*presenter);
  game_thread.join();
  audio_.Close();  // the callback stops before the synthesiser goes
  // Without a window the run fails, and so it does when the display went away.
  if (!presenter || display_lost_)
    status = 1;
  CloseWindow(std::move(presenter), display);
  if (failure)
    std::rethrow_exception(failure);
  return status;
}

void SdlHost::CloseWindow(std::unique_ptr<WindowPresenter> presenter, SdlDisplay& display) {
  if (display_lost_) {
    // Nothing more may go to the display that went away: the window is left as it is.
    machine::WriteDiagnostic(diagnostics_, DisplayLostMessage(display_error_));
    (void)presenter.release();
    display.Abandon();
  }
  // Else the window closes here, before the program returns.
}

std::unique_ptr<WindowPresenter> SdlHost::OpenWindow(SdlDisplay& display) {
  std::string error;
  std::unique_ptr<WindowPresenter> presenter;
  if (display.StartVideo(error)) {
    const WindowMemory::Opening opening = memory_.Recall();
    presenter = WindowPresenter::Open(opening.presentation, opening.kept, error);
  }
  if (!presenter) {
    // Without a window the game ends as if it had been closed.
    machine::WriteDiagnostic(diagnostics_, error.empty() ? SDL_GetError() : error);
    EndGame();
  }
  return presenter;
}

struct SdlHost::WindowInput {
  WindowInput(const Controls& controls, const PauseController& pause)
      : input(controls, pause), pad(controls, pause) {}
  InputTranslator input;
  PadInput pad;
  std::vector<machine::HostEvent> batch;
  FrameCopy frame;  // the newest frame shown
};

void SdlHost::ApplyPause(WindowPresenter& presenter) {
  const bool paused = pause_.Paused();
  clock_.Hold(paused);  // the clock stops at the next retrace
  audio_.Hold(paused);  // and the sound holds at once
  presenter.SetPaused(paused);
}

bool SdlHost::HandleHotkey(InputTranslator::Action action, WindowInput& in,
                           WindowPresenter& presenter) {
  switch (action) {
    case InputTranslator::Action::kToggleFullscreen:
      presenter.ToggleFullscreen();
      return true;
    case InputTranslator::Action::kTogglePause:
      if (pause_.PauseAsked())
        ApplyPause(presenter);
      return true;
    case InputTranslator::Action::kToggleMute:
      audio_.ToggleMute();
      return false;
    case InputTranslator::Action::kVolumeDown:
      audio_.StepVolume(-midi::OutputMix::kVolumeStep);
      return false;
    case InputTranslator::Action::kVolumeUp:
      audio_.StepVolume(midi::OutputMix::kVolumeStep);
      return false;
    case InputTranslator::Action::kScreenshot:
      screenshots_.Take(in.frame);
      return false;
    case InputTranslator::Action::kSpeedDown:
    case InputTranslator::Action::kSpeedUp:
      if (speed_step_)
        speed_step_(action == InputTranslator::Action::kSpeedUp ? 1 : -1);
      return false;
    case InputTranslator::Action::kNone:
      return false;
  }
  return false;
}

bool SdlHost::HandleEvent(const SDL_Event& event, WindowInput& in, WindowPresenter& presenter) {
  bool redraw = NeedsRedraw(event);
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
    presenter.RecreateTextures();
  presenter.Track(event);
  // The focus's part of the pause comes before anything else sees the event, so that a
  // key that brings the window back goes to the game.
  if (pause_.Event(FocusOf(event))) {
    ApplyPause(presenter);
    redraw = true;
  }
  // Keys and buttons ask for the same actions.
  redraw = HandleHotkey(in.input.Feed(event, in.batch), in, presenter) || redraw;
  redraw = HandleHotkey(in.pad.Feed(event, in.batch), in, presenter) || redraw;
  return redraw;
}

void SdlHost::ShowUntilGameEnds(WindowPresenter& presenter) {
  {
    // Input comes from the window's X connection, where there is one.
    const XConnection x(presenter.Window(), display_lost_, display_error_);
    // Controllers come as events: those already plugged in when the subsystem starts too.
    const SdlSubsystem pads(SDL_INIT_GAMECONTROLLER);
    WindowInput in(controls_, pause_);
    bool first = true;
    bool stop_sent = false;
    while (!game_ended_) {
      // Frames and X input wake the wait at once; its timeout only guards against a lost
      // wake-up. The first pass looks at the mailbox at once, and events Xlib has already
      // read in would not wake it. Controllers are read when SDL pumps its events, as is
      // everything off X11: then the loop looks every 2 ms, as SDL's own wait does.
      const bool polled = x.Socket() < 0 || SDL_NumJoysticks() > 0;
      if (!first && !x.HasQueued())
        wake_.Wait(x.Socket(), polled ? 2 : 250);
      first = false;
      if (display_lost_)
        break;  // ended as a closed window ends it; the game's thread finishes on its own
      if (!stop_sent && sound_.stop_requested && sound_.stop_requested()) {
        stop_sent = true;
        in.batch.push_back({machine::HostEvent::Kind::Quit});
      }
      ShowPass(in, presenter);
    }
  }
  if (display_lost_)
    EndGame();
  screenshots_.Finish();
  if (const std::string unwritten = memory_.Keep(presenter.Geometry()); !unwritten.empty())
    machine::WriteDiagnostic(diagnostics_, unwritten);
}

void SdlHost::ShowPass(WindowInput& in, WindowPresenter& presenter) {
  SDL_Event event;
  bool redraw = false;
  while (SDL_PollEvent(&event) != 0) redraw = HandleEvent(event, in, presenter) || redraw;
  presenter.Tick();
  in.input.Flush(in.batch);
  Deliver(in.batch);

  wake_pending_ = false;  // a frame posted from here on wakes us again
  if (mailbox_.TakeNewest(in.frame)) {
    presenter.SetPicture(in.frame.View());
    redraw = true;
  }
  if (overlay_ != nullptr) {
    OverlayText::Shown shown = overlay_->At();
    if (shown.version != overlay_version_) {
      overlay_version_ = shown.version;
      presenter.SetOverlay(shown.lines);
      redraw = true;
    }
  }
  if (redraw)
    presenter.Present();
  // The audio device opens once the first picture is up, since finding one can take
  // a while; the song's first notes come seconds later. Also without music: the PC
  // speaker's beep plays through it.
  audio_.OpenOnce(diagnostics_);
}

void SdlHost::Deliver(std::vector<machine::HostEvent>& batch) {
  if (events_.Post(batch))
    clock_.Close();  // the game's last frames need no pacing
}

void SdlHost::EndGame() {
  std::vector<machine::HostEvent> quit{{machine::HostEvent::Kind::Quit}};
  Deliver(quit);
}

void SdlHost::FrameTaken(const machine::FrameView& frame) {
  if (mailbox_.Post(frame) && !wake_pending_.exchange(true))
    wake_.Signal();
}

void SdlHost::TakeEvents(std::uint64_t, std::vector<machine::HostEvent>& out) {
  events_.TakeAll(out);
}

void SdlHost::SendMidi(const machine::MidiMessage& message) {
  if (sound_.midi)
    sound_.midi->Send(message);
}

}  // namespace host

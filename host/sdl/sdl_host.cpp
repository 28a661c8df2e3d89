// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <ostream>
#include <thread>
#include <utility>

#include "host/sdl/audio_output.hpp"
#include "host/sdl/input_translator.hpp"
#include "host/sdl/pad_input.hpp"
#include "host/sdl/window_presenter.hpp"
#include "machine/diagnostic.hpp"

namespace host {

namespace {

// Keeps an SDL subsystem up for as long as it is in scope.
class SdlSubsystem {
 public:
  explicit SdlSubsystem(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
  ~SdlSubsystem() {
    if (ok_)
      SDL_QuitSubSystem(flags_);
  }
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  bool ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

struct SdlQuitAtEnd {
  ~SdlQuitAtEnd() { SDL_Quit(); }
};

bool NeedsRedraw(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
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
  return false;
}

// Losing the focus and being minimised pause the game when the player wants that; the
// window coming back ends only such a pause, never one the player asked for.
enum class FocusChange { kNone, kAway, kBack };
FocusChange FocusChangeOf(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT)
    return FocusChange::kNone;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      return FocusChange::kAway;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      return FocusChange::kBack;
    default:
      return FocusChange::kNone;
  }
}

}  // namespace

SdlHost::SdlHost(Presentation presentation, std::ostream& diagnostics, SdlSound sound,
                 Controls controls)
    : presentation_(presentation),
      diagnostics_(diagnostics),
      sound_(std::move(sound)),
      controls_(std::move(controls)),
      mix_(sound_.audio, sound_.audio ? sound_.sample_rate : 48000) {
  mix_.SetVolume(sound_.volume);
}

SdlHost::~SdlHost() = default;

int SdlHost::Run(const Game& game) {
  const SdlQuitAtEnd quit_at_end;
  // The event queue first: the game's thread posts to it from its first frame on.
  const SdlSubsystem events(SDL_INIT_EVENTS);
  wake_event_ = SDL_RegisterEvents(1);
  if (!events.ok() || wake_event_ == static_cast<Uint32>(-1)) {
    machine::WriteDiagnostic(diagnostics_,
                             std::string("cannot start the display: ") + SDL_GetError());
    return 1;
  }

  // The machine starts at once and the window opens meanwhile (connecting to the display
  // takes tens of milliseconds); its frames wait in the mailbox, the newest is shown.
  pacer_.Start(RealTimePacer::Clock::now());
  int status = 1;
  std::exception_ptr failure;
  std::thread game_thread([&] {
    try {
      status = game(*this);
    } catch (...) {
      failure = std::current_exception();
    }
    game_ended_ = true;
    SDL_Event ended{};
    ended.type = wake_event_;
    SDL_PushEvent(&ended);
  });

  {
    const SdlSubsystem video(SDL_INIT_VIDEO);
    std::string error;
    std::unique_ptr<WindowPresenter> presenter;
    bool window_opened = false;
    if (!video.ok())
      error = std::string("cannot start the display: ") + SDL_GetError();
    else
      presenter = WindowPresenter::Open(presentation_, error);
    if (presenter) {
      window_opened = true;
      ShowUntilGameEnds(*presenter);
    } else {
      // Without a window the game ends as if it had been closed, and the run fails.
      machine::WriteDiagnostic(diagnostics_, error.empty() ? SDL_GetError() : error);
      std::vector<machine::HostEvent> quit{{machine::HostEvent::Kind::Quit}};
      Deliver(quit);
    }
    game_thread.join();
    audio_.reset();     // the callback stops before the synthesiser goes
    presenter.reset();  // the window closes before the program returns
    if (!window_opened)
      status = 1;
  }
  if (failure)
    std::rethrow_exception(failure);
  return status;
}

void SdlHost::OpenAudio() {
  audio_tried_ = true;
  // Also without music: the PC speaker's beep plays through it.
  audio_ = AudioOutput::Open(mix_, mix_.SampleRate(), diagnostics_);
}

bool SdlHost::Paused() {
  const std::lock_guard lock(clock_mutex_);
  return paused_;
}

void SdlHost::SetPaused(bool paused, WindowPresenter& presenter) {
  {
    const std::lock_guard lock(clock_mutex_);
    paused_ = paused;
    clock_wake_.notify_all();
  }
  mix_.SetHeld(paused);
  presenter.SetPaused(paused);
}

void SdlHost::ChangeVolume(int step) {
  mix_.SetMuted(false);
  mix_.SetVolume(mix_.Volume() + step);
  if (sound_.volume_changed)
    sound_.volume_changed(mix_.Volume());
}

void SdlHost::ShowUntilGameEnds(WindowPresenter& presenter) {
  InputTranslator input(controls_);
  // Controllers come as events: those already plugged in when the subsystem starts too.
  const SdlSubsystem pads(SDL_INIT_GAMECONTROLLER);
  PadInput pad(controls_);
  std::vector<machine::HostEvent> batch;
  FrameCopy frame;
  const auto toggle_pause = [&] {
    const bool pause = !Paused();
    paused_by_focus_ = false;
    input.SetPaused(pause);
    pad.SetPaused(pause);
    SetPaused(pause, presenter);
  };
  while (!game_ended_) {
    SDL_Event event;
    // The timeout only guards against a lost wake-up; frames and input wake us at once.
    bool have_event = SDL_WaitEventTimeout(&event, 250) != 0;
    bool redraw = false;
    while (have_event) {
      if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        presenter.RecreateTextures();
        redraw = true;
      }
      redraw = redraw || NeedsRedraw(event);
      switch (input.Feed(event, batch)) {
        case InputTranslator::Action::kToggleFullscreen:
          presenter.ToggleFullscreen();
          redraw = true;
          break;
        case InputTranslator::Action::kTogglePause:
          toggle_pause();
          redraw = true;
          break;
        case InputTranslator::Action::kToggleMute:
          mix_.SetMuted(!mix_.Muted());
          break;
        case InputTranslator::Action::kVolumeDown:
          ChangeVolume(-midi::OutputMix::kVolumeStep);
          break;
        case InputTranslator::Action::kVolumeUp:
          ChangeVolume(midi::OutputMix::kVolumeStep);
          break;
        case InputTranslator::Action::kNone:
          break;
      }
      if (pad.Feed(event, batch) == PadInput::Action::kTogglePause) {
        toggle_pause();
        redraw = true;
      }
      const FocusChange focus = controls_.auto_pause ? FocusChangeOf(event) : FocusChange::kNone;
      if (focus == FocusChange::kAway && !Paused()) {
        toggle_pause();
        paused_by_focus_ = true;
        redraw = true;
      } else if (focus == FocusChange::kBack && paused_by_focus_) {
        toggle_pause();
        redraw = true;
      }
      have_event = SDL_PollEvent(&event) != 0;
    }
    input.Flush(batch);
    Deliver(batch);

    wake_pending_ = false;  // a frame posted from here on wakes us again
    if (mailbox_.TakeNewest(frame)) {
      presenter.SetPicture(frame.View());
      redraw = true;
    }
    if (redraw)
      presenter.Present();
    // The audio device opens once the first picture is up, since finding one can take
    // a while; the song's first notes come seconds later.
    if (!audio_tried_)
      OpenAudio();
  }
}

void SdlHost::Deliver(std::vector<machine::HostEvent>& batch) {
  if (batch.empty())
    return;
  const bool quit = std::any_of(batch.begin(), batch.end(), [](const machine::HostEvent& e) {
    return e.kind == machine::HostEvent::Kind::Quit;
  });
  {
    const std::lock_guard lock(events_mutex_);
    events_.insert(events_.end(), batch.begin(), batch.end());
  }
  batch.clear();
  if (quit) {
    const std::lock_guard lock(clock_mutex_);
    closing_ = true;
    clock_wake_.notify_all();
  }
}

void SdlHost::WakeMainThread() {
  if (wake_pending_.exchange(true))
    return;
  SDL_Event event{};
  event.type = wake_event_;
  SDL_PushEvent(&event);
}

void SdlHost::WaitUntil(machine::MachineTime time) {
  std::unique_lock lock(clock_mutex_);
  for (;;) {
    if (closing_)
      return;
    if (paused_) {
      // The clock stands: the time paused is taken out of the wall clock's lead.
      const auto since = RealTimePacer::Clock::now();
      clock_wake_.wait(lock, [this] { return closing_ || !paused_; });
      pacer_.Delay(RealTimePacer::Clock::now() - since);
      continue;
    }
    const auto due = pacer_.DueAt(time, RealTimePacer::Clock::now());
    if (!clock_wake_.wait_until(lock, due, [this] { return closing_ || paused_; }))
      return;  // due
  }
}

void SdlHost::FrameTaken(const machine::FrameView& frame) {
  if (mailbox_.Post(frame))
    WakeMainThread();
}

void SdlHost::TakeEvents(std::uint64_t, std::vector<machine::HostEvent>& out) {
  const std::lock_guard lock(events_mutex_);
  out.insert(out.end(), events_.begin(), events_.end());
  events_.clear();
}

void SdlHost::SendMidi(const machine::MidiMessage& message) {
  if (sound_.midi)
    sound_.midi->Send(message);
}

}  // namespace host

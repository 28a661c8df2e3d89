// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_host.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#ifndef _WIN32
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

#include "host/common/frame_rgb.hpp"
#include "host/common/screenshot.hpp"
#include "host/common/state_file.hpp"
#include "host/common/window_geometry.hpp"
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
  // Leaves the subsystem as it is: its display has gone, and closing it would talk to it.
  void Abandon() { ok_ = false; }

 private:
  Uint32 flags_;
  bool ok_;
};

struct SdlQuitAtEnd {
  bool abandoned = false;  // the display went away: SDL_Quit would talk to it
  ~SdlQuitAtEnd() {
    if (!abandoned)
      SDL_Quit();
  }
};

// The video drivers worth trying when the player named none: those of the displays the
// environment names. SDL would otherwise fall back to its offscreen driver, and the game
// would run with a window nobody can see or type into. Empty when there is none.
std::string VisibleVideoDrivers() {
#ifdef _WIN32
  return "windows";  // Windows's own desktop, always there
#endif
  const auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
  };
  std::string drivers;
  if (named("DISPLAY"))
    drivers = "x11";
  // A Wayland display is found in XDG_RUNTIME_DIR unless named by its full path.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (named("WAYLAND_DISPLAY") && (wayland[0] == '/' || named("XDG_RUNTIME_DIR")))
    drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

std::string NoDisplayMessage() {
  std::vector<std::string> displays;
  if (const char* display = std::getenv("DISPLAY"); display != nullptr && display[0] != '\0')
    displays.push_back(std::string("the display ") + display);
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY");
      wayland != nullptr && wayland[0] != '\0')
    displays.push_back(std::string("the Wayland display ") + wayland);
  const std::string hint = "; give --headless to run without a window";
  if (displays.empty())
    return "no display to open the window on (DISPLAY is not set)" + hint;
  if (displays.size() == 1)
    return "cannot open the window: " + displays[0] + " does not answer" + hint;
  return "cannot open the window: neither " + displays[0] + " nor " + displays[1] + " answers" +
         hint;
}

#ifdef _WIN32
// Windows: no X connection to watch or to wait on; the loop looks every 2 ms, as SDL's
// own wait does.
struct Display;
constexpr int QueuedAlready = 0;
int XEventsQueued(Display*, int) {
  return 0;
}
class DisplayWatch {
 public:
  DisplayWatch(Display*, std::atomic<bool>&) {}
};
Display* XDisplayOf(SDL_Window*) {
  return nullptr;
}
int XConnectionOf(SDL_Window*) {
  return -1;
}
#else
// Xlib ends the process when its connection to the X server breaks, unless told
// otherwise: then the game is ended as if its window had been closed, and the files it
// writes are completed. Only this thread talks to the X server (the game's thread wakes
// it through ThreadWake), so the window's connection is the one to watch. Xlib's own
// lines about the loss are not printed.
int QuietXlibIoError(Display*) {
  return 0;
}

void NoteDisplayLost(Display*, void* lost) {
  static_cast<std::atomic<bool>*>(lost)->store(true);
}

// Watches the window's X connection, where there is one, while it lives.
class DisplayWatch {
 public:
  DisplayWatch(Display* display, std::atomic<bool>& lost) : display_(display) {
    if (display_ == nullptr)
      return;
    previous_ = XSetIOErrorHandler(&QuietXlibIoError);
    XSetIOErrorExitHandler(display_, &NoteDisplayLost, &lost);
  }
  ~DisplayWatch() {
    if (display_ != nullptr)
      XSetIOErrorHandler(previous_);
  }
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

 private:
  Display* display_;
  XIOErrorHandler previous_ = nullptr;
};

// The window's X connection and its socket; null and -1 off X11.
Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  return info.info.x11.display;
}

int XConnectionOf(SDL_Window* window) {
  Display* display = XDisplayOf(window);
  return display != nullptr ? ConnectionNumber(display) : -1;
}
#endif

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
  // A key or a click in the window says it is back too, also where the desktop sends
  // no focus event (an X display without a window manager, say).
  if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN)
    return FocusChange::kBack;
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
                 Controls controls, WindowKeeping keeping)
    : presentation_(presentation),
      diagnostics_(diagnostics),
      sound_(std::move(sound)),
      controls_(std::move(controls)),
      keeping_(std::move(keeping)),
      mix_(sound_.audio, sound_.audio ? sound_.sample_rate : 48000) {
  mix_.SetVolume(sound_.volume);
}

SdlHost::~SdlHost() {
  FinishScreenshot();
}

int SdlHost::Run(const Game& game) {
  // The program catches the signals to stop itself (host/common/stop_signals.hpp).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only a display that someone can see, unless the player chose the driver himself.
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const std::string drivers = driver_chosen ? "" : VisibleVideoDrivers();
  if (!drivers.empty())
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  const bool no_display = !driver_chosen && drivers.empty();
  SdlQuitAtEnd quit_at_end;
  const SdlSubsystem events(SDL_INIT_EVENTS);
  if (!events.ok()) {
    machine::WriteDiagnostic(diagnostics_,
                             std::string("cannot start the display: ") + SDL_GetError());
    return 1;
  }

  // The machine starts at once and the window opens meanwhile (connecting to the display
  // takes tens of milliseconds); its frames wait in the mailbox, the newest is shown. The
  // game's thread never calls into SDL: it wakes this one through `wake_`.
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
    wake_.Signal();
  });

  {
    std::optional<SdlSubsystem> video;
    if (!no_display)
      video.emplace(SDL_INIT_VIDEO);
    std::string error;
    std::unique_ptr<WindowPresenter> presenter;
    bool window_opened = false;
    if (!video || !video->ok()) {
      error = !driver_chosen ? NoDisplayMessage()
                             : std::string("cannot start the display: ") + SDL_GetError();
    } else {
      presenter = OpenWindow(error);
    }
    if (presenter) {
      window_opened = true;
      const DisplayWatch watch(XDisplayOf(presenter->Window()), display_lost_);
      ShowUntilGameEnds(*presenter);
      FinishScreenshot();
      if (keeping_.geometry_file) {
        const std::string unwritten =
            WriteStateFile(*keeping_.geometry_file, "The window as it was closed.",
                           StateOf(presenter->Geometry()));
        if (!unwritten.empty())
          machine::WriteDiagnostic(diagnostics_, unwritten);
      }
    } else {
      // Without a window the game ends as if it had been closed, and the run fails.
      machine::WriteDiagnostic(diagnostics_, error.empty() ? SDL_GetError() : error);
      std::vector<machine::HostEvent> quit{{machine::HostEvent::Kind::Quit}};
      Deliver(quit);
    }
    game_thread.join();
    audio_.reset();  // the callback stops before the synthesiser goes
    if (display_lost_) {
      // Nothing more may go to the display that went away: the window is left as it is.
      machine::WriteDiagnostic(diagnostics_, "the display went away; the game has ended");
      (void)presenter.release();
      video->Abandon();
      quit_at_end.abandoned = true;
      status = 1;
    }
    presenter.reset();  // the window closes before the program returns
    if (!window_opened)
      status = 1;
  }
  if (failure)
    std::rethrow_exception(failure);
  return status;
}

std::unique_ptr<WindowPresenter> SdlHost::OpenWindow(std::string& error) {
  std::optional<WindowGeometry> kept;
  if (keeping_.geometry_file)
    kept = WindowGeometryFrom(ReadStateFile(*keeping_.geometry_file));
  Presentation presentation = presentation_;
  if (kept && !keeping_.fullscreen_chosen)
    presentation.fullscreen = kept->fullscreen;
  return WindowPresenter::Open(presentation, kept, error);
}

void SdlHost::TakeScreenshot(const FrameCopy& frame) {
  // Scaling and writing the PNG take some 20 ms: on a thread of their own, so that the
  // window goes on showing frames and taking keys meanwhile. One shot at a time.
  FinishScreenshot();
  screenshot_writer_ = std::thread(
      [this, picture = FrameToRgb(frame.View()), when = std::chrono::system_clock::now()] {
        const RgbImage shot = ScreenshotOf(picture, presentation_);
        std::filesystem::path written;
        const std::string failure = SaveScreenshot(shot, keeping_.screenshots, when, written);
        if (failure.empty())
          machine::WriteDiagnostic(diagnostics_, "screenshot " + written.string());
        else
          machine::WriteDiagnostic(diagnostics_, "no screenshot: " + failure);
      });
}

void SdlHost::FinishScreenshot() {
  if (screenshot_writer_.joinable())
    screenshot_writer_.join();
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

struct SdlHost::WindowInput {
  explicit WindowInput(const Controls& controls) : input(controls), pad(controls) {}
  InputTranslator input;
  PadInput pad;
  std::vector<machine::HostEvent> batch;
  FrameCopy frame;  // the newest frame shown
};

void SdlHost::TogglePause(WindowInput& in, WindowPresenter& presenter) {
  const bool pause = !Paused();
  paused_by_focus_ = false;
  in.input.SetPaused(pause);
  in.pad.SetPaused(pause);
  SetPaused(pause, presenter);
}

bool SdlHost::HandleEvent(const SDL_Event& event, WindowInput& in, WindowPresenter& presenter) {
  bool redraw = false;
  if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    presenter.RecreateTextures();
    redraw = true;
  }
  redraw = redraw || NeedsRedraw(event);
  presenter.Track(event);
  // The window back ends the pause its going away began before anything else sees the
  // event, so that a key that brings it back goes to the game.
  const FocusChange focus = controls_.auto_pause ? FocusChangeOf(event) : FocusChange::kNone;
  const bool back = focus == FocusChange::kBack && paused_by_focus_;
  if (back) {
    TogglePause(in, presenter);
    redraw = true;
  }
  switch (in.input.Feed(event, in.batch)) {
    case InputTranslator::Action::kToggleFullscreen:
      presenter.ToggleFullscreen();
      redraw = true;
      break;
    case InputTranslator::Action::kTogglePause:
      if (!back)  // the Pause key that brought the window back has ended the pause
        TogglePause(in, presenter);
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
    case InputTranslator::Action::kScreenshot:
      TakeScreenshot(in.frame);
      break;
    case InputTranslator::Action::kNone:
      break;
  }
  if (in.pad.Feed(event, in.batch) == PadInput::Action::kTogglePause) {
    TogglePause(in, presenter);
    redraw = true;
  }
  if (focus == FocusChange::kAway && !Paused()) {
    TogglePause(in, presenter);
    paused_by_focus_ = true;
    redraw = true;
  }
  return redraw;
}

void SdlHost::ShowUntilGameEnds(WindowPresenter& presenter) {
  // Controllers come as events: those already plugged in when the subsystem starts too.
  const SdlSubsystem pads(SDL_INIT_GAMECONTROLLER);
  WindowInput in(controls_);
  // Input comes from the window's X connection, where there is one.
  const int x_connection = XConnectionOf(presenter.Window());
  Display* const x_display = XDisplayOf(presenter.Window());
  bool first = true;
  bool stop_sent = false;
  while (!game_ended_) {
    // Frames and X input wake the wait at once; its timeout only guards against a lost
    // wake-up. The first pass looks at the mailbox at once, and events Xlib has already
    // read in would not wake it. Controllers are read when SDL pumps its events, as is
    // everything off X11: then the loop looks every 2 ms, as SDL's own wait does.
    const bool polled = x_connection < 0 || SDL_NumJoysticks() > 0;
    if (!first && (x_display == nullptr || XEventsQueued(x_display, QueuedAlready) == 0))
      wake_.Wait(x_connection, polled ? 2 : 250);
    first = false;
    if (display_lost_) {
      // Ended as a closed window ends it; the game's thread finishes on its own.
      std::vector<machine::HostEvent> quit{{machine::HostEvent::Kind::Quit}};
      Deliver(quit);
      return;
    }
    if (!stop_sent && sound_.stop_requested && sound_.stop_requested()) {
      stop_sent = true;
      in.batch.push_back({machine::HostEvent::Kind::Quit});
    }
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
  if (!wake_pending_.exchange(true))
    wake_.Signal();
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowed.hpp"

#include <ostream>

#include "machine/diagnostic.hpp"

#ifdef D2_HAVE_SDL_HOST
#include "host/sdl/sdl_display.hpp"
#include "host/sdl/sdl_host.hpp"
#include "host/sdl/speech_dispatcher.hpp"
#endif

namespace app {

namespace {
// Lets OpenSpeaker hand back a real object in a build without the window, so callers can call Say
// with no null check; each utterance is dropped.
struct Silent : host::Speaker {
  void Say(const host::Utterance&) override {}
};
}  // namespace

std::unique_ptr<host::Speaker> OpenSpeaker(std::ostream& err) {
#ifdef D2_HAVE_SDL_HOST
  return std::make_unique<host::SpeechDispatcher>(err);
#else
  (void)err;
  return std::make_unique<Silent>();
#endif
}

std::string WhyNoWindow() {
#ifdef D2_HAVE_SDL_HOST
  return host::WhyNoDisplay();
#else
  return {};
#endif
}

int RunWindowed(const host::Presentation& presentation, const host::Controls& controls,
                const WindowedSound& sound, const WindowedFiles& files,
                const WindowedAccess& access, std::ostream& err,
                const std::function<int(machine::Host&)>& game) {
#ifdef D2_HAVE_SDL_HOST
  // The braces fill their fields by position, so the order here matters: the compiler may not
  // catch a swap of the two ints, rate and volume.
  host::SdlHost sdl(presentation, err,
                    {sound.midi, sound.audio, sound.sample_rate, sound.volume, sound.volume_changed,
                     sound.stop_requested},
                    controls, {files.screenshots, files.geometry_file, files.fullscreen_chosen});
  // Both setters come before Run, which does not return until the game has ended.
  sdl.SetOverlay(access.overlay);
  sdl.OnSpeedStep(access.speed_step);
  // The host lives in this stack frame, so `game` must not keep its Host& afterwards.
  return sdl.Run(game);
#else
  (void)access;
  (void)presentation;
  (void)controls;
  (void)sound;
  (void)files;
  (void)game;
  machine::WriteDiagnostic(err, "this build has no window; run it with --headless");
  return 2;
#endif
}

}  // namespace app

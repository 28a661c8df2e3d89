// SPDX-License-Identifier: GPL-3.0-or-later
// The page's game: the game on the browser's host, started by the page (web/page/game.js)
// with the desktop program's command line, wired as the desktop wires it (app/wiring.hpp):
//
//   [--fast] [--data DIR] [--replay FILE] [--frames N] [--seed N] [SONG]
//   --verify FILE [--data DIR]
//   --play-test N [--data DIR]
//
// The working directory is /work, where the page puts the files the player chose (a
// song, a replay), and /state/progress the highest level reached, which the page keeps
// (for --continue and --level); the game folder is the preloaded /game unless --data
// names a folder the player picked. --fast is the page's own: the game runs as fast as
// it goes, as a replay to be measured does. Every game is recorded, so the page can
// offer its replay for download; in the check build (web/page_check.hpp) a fast run is
// fingerprinted as the native benchmark fingerprints it.
// --play-test N is the editor's: the menu comes up on level N of the folder's level file
// and the game goes straight to it, running fast through the start-up pictures and the
// menu (a 1 typed for the player at the start, as a recording of it shows) and at the
// VGA's pace from the level's start; the level's end by Escape, a game over or the last
// level cleared ends the program, which takes the page back to the editor.
// --verify plays the recording headlessly, as the desktop's does, and prints its JSON
// report on standard output (the page's print). The page talks to the running game
// through the d2_* functions below, each given the session that d2_started handed it.
#include <emscripten.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/progress.hpp"
#include "app/verify_run.hpp"
#include "app/wiring.hpp"
#include "game/run_program.hpp"
#include "host/common/colour_host.hpp"
#include "host/common/picture_layout.hpp"
#include "host/common/speech_host.hpp"
#include "host/common/speed_host.hpp"
#include "host/common/timer_host.hpp"
#include "host/web/web_host.hpp"
#include "machine/diagnostic.hpp"
#include "web/page_check.hpp"
#include "web/page_controls.hpp"

// clang-format off
EM_JS(void, d2_say, (const char* text, int interrupts), {
  Module.d2Page.say(UTF8ToString(text), interrupts !== 0);
});
// clang-format on

// The game's text for the page's speech synthesis and its live region.
struct PageSpeaker : host::Speaker {
  void Say(const host::Utterance& utterance) override {
    d2_say(utterance.text.c_str(), utterance.interrupts ? 1 : 0);
  }
};

// What the page holds while a game runs.
struct Session {
  explicit Session(bool real_time) : host(real_time) {}
  host::web::WebHost host;
  // Playing for everyone: the page's controls change the speed and the colours while the
  // game runs; it speaks the game's text and shows the timer when its controls say so.
  std::atomic<int> speed{host::kFullSpeed};
  host::OverlayText overlay;
  std::string overlay_copy;
  PageSpeaker speaker;
  std::optional<host::ColourHost> colours;
  std::optional<host::SpeedHost> slower;
  std::optional<host::SpeechHost> speech;
  std::optional<host::TimerHost> timer;
  std::ostringstream recording;
  std::string recording_copy;
  // What checks a fast run: nothing in the shipped game.
  std::unique_ptr<web::PageCheck> check = web::MakePageCheck();
  std::string fingerprint_copy;
};

// clang-format off
EM_JS(void, d2_started, (Session* session, int width, int height), {
  Module.d2Page.started(session, width, height);
});
EM_JS(void, d2_ended, (int status), { Module.d2Page.ended(status); });
EM_JS(void, d2_level_started, (int level), { Module.d2Page.levelStarted(level); });
// clang-format on

namespace {
// The levels reached, as the page keeps them (written here from its localStorage).
constexpr const char* kProgressFile = "/state/progress";
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void d2_key(Session* session, const char* code, int down, int character) {
  session->host.Key(code, down != 0, static_cast<char32_t>(character));
}

EMSCRIPTEN_KEEPALIVE void d2_release_all_keys(Session* session) {
  session->host.ReleaseAllKeys();
}

// The tab hidden (0) or shown again (1): the game pauses while hidden.
EMSCRIPTEN_KEEPALIVE void d2_shown(Session* session, int shown) {
  session->host.Shown(shown != 0);
}

// The player's Pause from a key or button the page binds to it (the Pause key itself
// comes through d2_key).
EMSCRIPTEN_KEEPALIVE void d2_pause(Session* session) {
  session->host.PauseAsked();
}

// A standard-mapping controller's reading (bit i: button i held; the left stick).
// Returns the host's actions its buttons asked for, bit N for action N (d2_action_name).
EMSCRIPTEN_KEEPALIVE int d2_pad(Session* session, PageControls* controls, int buttons, double x,
                                double y) {
  const host::web::PadReading reading{static_cast<std::uint32_t>(buttons), x, y};
  int asked = 0;
  for (const host::HostAction action : session->host.Pad(controls->controls, reading))
    asked |= 1 << static_cast<int>(action);
  return asked;
}

EMSCRIPTEN_KEEPALIVE void d2_quit(Session* session) {
  session->host.Quit();
}

EMSCRIPTEN_KEEPALIVE double d2_retraces(Session* session) {
  return static_cast<double>(session->host.Retraces());
}

EMSCRIPTEN_KEEPALIVE int d2_resyncs(Session* session) {
  return session->host.Resyncs();
}

// The game recorded so far, as a replay file's text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* d2_recording(Session* session) {
  session->recording_copy = session->recording.str();
  return session->recording_copy.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* d2_fingerprint(Session* session) {
  session->fingerprint_copy = session->check->Found();
  return session->fingerprint_copy.c_str();
}

// The speed in percent (50 to 100 in tens), from the next retrace on.
// With `notice`, the overlay says so for a moment.
EMSCRIPTEN_KEEPALIVE void d2_set_speed(Session* session, int percent, int notice) {
  if (!host::ParseSpeed(std::to_string(percent)))
    return;
  session->speed.store(percent);
  if (notice != 0)
    session->overlay.Notice("Speed " + std::to_string(percent) + " %");
}

// The colour preset by its name (--colours); an unknown name changes nothing.
EMSCRIPTEN_KEEPALIVE void d2_set_colours(Session* session, const char* name) {
  const auto preset = host::ColourPresetFromName(name);
  if (preset && session->colours)
    session->colours->SetPreset(*preset);
}

// The overlay's lines (the timer, a notice), joined by '\n'; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* d2_overlay(Session* session) {
  session->overlay_copy.clear();
  for (const std::string& line : session->overlay.At().lines) {
    if (!session->overlay_copy.empty())
      session->overlay_copy += '\n';
    session->overlay_copy += line;
  }
  return session->overlay_copy.c_str();
}

// The newest picture for the page to draw, as RGBA bytes; `into` gets its
// width, height and retrace and the rectangle (x, y, w, h) that changed since the picture
// taken before. Null when the picture has not changed since the last call. Valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* d2_take_frame(Session* session, int* into) {
  const host::web::RgbaPicture* picture = session->host.TakeFrame();
  if (picture == nullptr)
    return nullptr;
  const host::Rect change = session->host.ShownChange();
  const auto retrace = static_cast<int>(session->host.ShownRetrace() & 0x7FFFFFFF);
  const int values[] = {picture->Width(), picture->Height(), retrace, change.x,
                        change.y,         change.w,          change.h};
  for (int i = 0; i < 7; ++i) into[i] = values[i];
  return picture->Rgba().data();
}

// Where a picture of source_w x source_h lands on a canvas of output_w x output_h, as the
// desktop's window lays it out: `into` gets the target x, y, w, h, the sharp scaling's
// prescaled w, h and whether the last step is smooth. Scaling: 0 sharp, 1 nearest,
// 2 integer.
EMSCRIPTEN_KEEPALIVE void d2_lay_out(int source_w, int source_h, int output_w, int output_h,
                                     int scaling, int square_pixels, int* into) {
  const host::Scaling kinds[] = {host::Scaling::kSharp, host::Scaling::kNearest,
                                 host::Scaling::kInteger};
  const host::Scaling kind = scaling >= 0 && scaling < 3 ? kinds[scaling] : host::Scaling::kSharp;
  const host::PictureLayout layout =
      host::LayOutPicture({source_w, source_h}, {output_w, output_h}, kind, square_pixels != 0);
  const int values[] = {layout.target.x,      layout.target.y,    layout.target.w,
                        layout.target.h,      layout.prescaled.w, layout.prescaled.h,
                        layout.smooth ? 1 : 0};
  for (int i = 0; i < 7; ++i) into[i] = values[i];
}

}  // extern "C"

namespace {

// What the page's game takes of the options: no outputs of its own (the page keeps
// the recording) and no host but the page's.
std::string RefusedInThePage(const app::Options& options) {
  if (options.headless)
    return "--headless: the page is the game's host";
  if (options.record || !options.shots.empty() || options.sound.capture || options.sound.log ||
      options.access.splits)
    return "the page writes no files; its replay is offered for download";
  return {};
}

// --play-test's level, taken out of `args`; 0 without it, -1 when it is not a number.
int TakePlayTestLevel(std::vector<std::string>& args) {
  const auto at = std::find(args.begin(), args.end(), "--play-test");
  if (at == args.end())
    return 0;
  int level = -1;
  if (at + 1 != args.end()) {
    const std::string& text = *(at + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (error != std::errc{} || end != text.data() + text.size() || level < 1)
      level = -1;
    args.erase(at + 1);
  }
  args.erase(at);
  return level;
}

// Straight to the play-test's level, and back to the editor when its play is over.
void GoStraightToLevel(Session& session, app::GameSetup& setup, int level) {
  setup.hooks.menu_level = level;
  setup.hooks.level_started = [&session](int started) {
    session.host.RunRealTime();
    d2_level_started(started);
  };
  setup.hooks.level_ended = [&session](const game::LevelEnd& end) {
    if (end.how != game::LevelEnd::How::kCleared)
      session.host.Quit();
  };
  session.host.Key("Digit1", true, U'1');
  session.host.Key("Digit1", false, U'1');
}

int Ended(int status) {
  std::cout.flush();
  d2_ended(status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const bool fast = std::erase(args, "--fast") > 0;
  const int play_test_level = TakePlayTestLevel(args);
  const app::ParsedOptions parsed = app::ParseCommandLine(args);
  std::string refusal = parsed.error.empty() ? RefusedInThePage(parsed.options) : parsed.error;
  if (refusal.empty() && play_test_level != 0 &&
      (play_test_level < 0 || fast || parsed.options.replay || parsed.options.verify ||
       parsed.options.start_level))
    refusal =
        "--play-test needs a level number from 1 and no --fast, --replay, --verify or --level";
  if (!refusal.empty()) {
    machine::WriteDiagnostic(std::cerr, refusal);
    return Ended(2);
  }
  app::Environment env;
  env.working_directory = "/work";
  env.installed_data = "/game";
  env.out = &std::cout;
  env.err = &std::cerr;
  app::GameSetup setup;
  if (const std::optional<app::CannotStart> refused =
          app::TryPrepareGame(parsed.options, env, std::filesystem::path(kProgressFile), setup)) {
    machine::WriteDiagnostic(std::cerr, refused->message);
    return Ended(refused->status);
  }
  setup.config.fatal_error_waits_for_key = !fast;
  if (parsed.options.verify) {
    return Ended(app::VerifyRecording(setup.config, std::move(*setup.replay),
                                      parsed.options.verify->string(), D2_PAGE_VERSION, std::cout));
  }
  if (play_test_level > app::LevelsInGameFolder(setup.config.game_folder)) {
    machine::WriteDiagnostic(std::cerr, "--play-test " + std::to_string(play_test_level) +
                                            ": the level file has no such level");
    return Ended(2);
  }
  // The levels a player reaches are kept by the page; a replay's are someone else's, and
  // so are a play-test's.
  if (!setup.replay && play_test_level == 0)
    setup.hooks.level_started = [](int level) { d2_level_started(level); };

  Session session(!fast && play_test_level == 0);
  if (play_test_level > 0)
    GoStraightToLevel(session, setup, play_test_level);
  machine::Host* base = &session.host;
  if (fast) {
    base = &session.check->Wrap(*base, parsed.options.frames.value_or(0));
  } else {
    // As the desktop's window: the timer and the speech see the game's own frames, the
    // speed stretches the times the page waits for, the colours are the picture's only.
    const app::AccessOptions& access = parsed.options.access;
    session.speed.store(access.speed);
    base = &session.colours.emplace(*base, access.colours);
    base = &session.slower.emplace(*base, session.speed);
    base = &session.speech.emplace(*base, session.speaker);
    base = &session.timer.emplace(*base, session.overlay);
  }
  d2_started(&session, host::kTextScreenWidth, host::kTextScreenHeight);
  return Ended(app::PlayGame(*base, setup, &session.recording));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The page's game: the game on the browser's host, started by the page (web/page/game.js)
// with arguments as the desktop program takes them:
//
//   [--data DIR] [--replay FILE] [--fast] [--frames N] [--seed N] [--song NAME]
//
// --data: the game folder in the module's file system (the preloaded /game, or a folder
// the player picked); --replay: watch a recorded game; --fast: as fast as it goes (the
// replay benchmark); --song: a MIDI file in the working directory /work, the song the
// player chose. Every game is recorded, so the page can offer its replay for download; a
// fast run is fingerprinted as the native benchmark fingerprints it.
// The page talks to the running game through the d2_* functions below, each given the
// session that d2_started handed it.
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_folder.hpp"
#include "game/run_program.hpp"
#include "host/common/picture_layout.hpp"
#include "host/common/recording_host.hpp"
#include "host/common/replay_host.hpp"
#include "host/web/web_host.hpp"
#include "machine/diagnostic.hpp"
#include "machine/machine.hpp"
#include "machine/random.hpp"
#include "web/fingerprinting_host.hpp"

namespace {

struct PageOptions {
  std::string data = "/game";
  std::optional<std::string> replay;
  std::optional<std::string> song;
  std::optional<std::uint64_t> frames;
  std::optional<std::uint32_t> seed;
  bool fast = false;
};

// The page builds the arguments itself, so anything unexpected is the page's fault.
std::optional<PageOptions> ParseArguments(int argc, char** argv, std::string& error) {
  PageOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    try {
      if (arg == "--fast") {
        options.fast = true;
      } else if (arg == "--data" && has_value) {
        options.data = argv[++i];
      } else if (arg == "--replay" && has_value) {
        options.replay = argv[++i];
      } else if (arg == "--song" && has_value) {
        options.song = argv[++i];
      } else if (arg == "--frames" && has_value) {
        options.frames = std::stoull(argv[++i]);
      } else if (arg == "--seed" && has_value) {
        options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
      } else {
        error = "unexpected argument " + arg;
        return std::nullopt;
      }
    } catch (const std::exception&) {
      error = arg + " wants a number";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

// What the page holds while a game runs.
struct Session {
  explicit Session(bool real_time) : host(real_time) {}
  host::web::WebHost host;
  std::ostringstream recording;
  std::string recording_copy;
  // A fast run's fingerprint, as the native benchmark takes it ("key value" lines).
  std::optional<web::FingerprintingHost> printer;
  std::string fingerprint_copy;
};

// clang-format off
EM_JS(void, d2_started, (Session* session, int width, int height), {
  Module.d2Page.started(session, width, height);
});
EM_JS(void, d2_ended, (int status), { Module.d2Page.ended(status); });
// clang-format on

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
  session->fingerprint_copy.clear();
  if (session->printer) {
    for (const auto& [key, value] : session->printer->Found())
      session->fingerprint_copy += key + ' ' + value + '\n';
  }
  return session->fingerprint_copy.c_str();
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

int main(int argc, char** argv) {
  std::string error;
  const std::optional<PageOptions> options = ParseArguments(argc, argv, error);
  if (!options) {
    machine::WriteDiagnostic(std::cerr, error);
    d2_ended(2);
    return 2;
  }
  if (!app::HoldsGame(options->data)) {
    machine::WriteDiagnostic(std::cerr,
                             "the folder holds no game (it needs the folders screen, sprites, "
                             "levels and music)");
    d2_ended(1);
    return 1;
  }
  std::optional<host::Replay> replay;
  if (options->replay) {
    std::ifstream in(*options->replay, std::ios::binary);
    try {
      if (!in)
        throw host::ReplayError("cannot read the replay");
      replay = host::ParseReplay(in, "the replay");
    } catch (const host::ReplayError& e) {
      machine::WriteDiagnostic(std::cerr, e.what());
      d2_ended(2);
      return 2;
    }
  }

  Session session(!options->fast);
  machine::MachineConfig config;
  config.game_folder = options->data;
  config.working_directory = "/work";
  config.command_line_tail = options->song ? " " + *options->song : "";
  config.seed = options->seed ? *options->seed : replay ? replay->seed : machine::TimeOfDaySeed();
  config.frame_limit = options->frames;
  config.fatal_error_waits_for_key = !options->fast;

  // Machine -> recorder -> replayer -> the page.
  machine::Host* top = &session.host;
  std::optional<host::ReplayHost> replayer;
  if (replay)
    top = &replayer.emplace(*top, std::move(*replay));
  host::RecordingHost recorder(*top, session.recording, *config.seed);
  top = &recorder;
  if (options->fast)
    top = &session.printer.emplace(*top, options->frames.value_or(0), false);

  d2_started(&session, host::kTextScreenWidth, host::kTextScreenHeight);
  int status = 0;
  {
    machine::Machine machine(*top, config);
    status = game::RunProgram(machine);
  }
  std::cout.flush();
  d2_ended(status);
  return status;
}

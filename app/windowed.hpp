// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "host/common/controls.hpp"
#include "host/common/overlay_text.hpp"
#include "host/common/presentation.hpp"
#include "host/common/utterances.hpp"
#include "host/midi/midi_sink.hpp"
#include "machine/host.hpp"

namespace app {

// Where the window's host sends the game's MIDI, and what its audio device plays.
struct WindowedSound {
  host::midi::MidiSink* midi = nullptr;
  host::midi::AudioSource* audio = nullptr;
  int sample_rate = 48000;
  int volume = 100;  // percent; `volume_changed` hears each change the player makes
  std::function<void(int volume)> volume_changed;
  // Asked on the window's thread: once it says yes the game ends as a closed window ends
  // it (a signal to stop came).
  std::function<bool()> stop_requested;
};

// The window's part of playing for everyone: the overlay's lines and the speed keys,
// called on the window's thread with -1 for a step slower and +1 for faster.
struct WindowedAccess {
  host::OverlayText* overlay = nullptr;
  std::function<void(int direction)> speed_step;
};

// What the window keeps between runs, and where F12's screenshots go.
struct WindowedFiles {
  std::filesystem::path screenshots;
  std::optional<std::filesystem::path> geometry_file;
  bool fullscreen_chosen = false;  // --[no-]fullscreen was given: the kept state does not count
};

// Why a window cannot open (no display named, or the X display named does not answer),
// asked before the run opens any file; empty when it may, and in a build without the
// window (RunWindowed says so).
std::string WhyNoWindow();

// Runs `game` on the SDL host's game thread while this thread shows its window; returns
// the game's status. A build without the window says so and returns 2.
// The desktop's speech service for --speak; one that says nothing in a build without a window.
std::unique_ptr<host::Speaker> OpenSpeaker(std::ostream& err);

int RunWindowed(const host::Presentation& presentation, const host::Controls& controls,
                const WindowedSound& sound, const WindowedFiles& files,
                const WindowedAccess& access, std::ostream& err,
                const std::function<int(machine::Host&)>& game);

}  // namespace app

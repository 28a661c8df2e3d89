// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/options.hpp"
#include "host/midi/alsa_sink.hpp"
#include "host/midi/fluid_synth_sink.hpp"
#include "host/midi/midi_byte_log.hpp"
#include "host/midi/midi_sink.hpp"
#include "host/midi/smf_capture_sink.hpp"
#include "host/midi/winmm_sink.hpp"
#include "machine/machine.hpp"

namespace app {

// Where one run's MIDI goes: the byte log and the capture on every host, and in the
// window also the synthesiser or an ALSA port. Everything here outlives the machine.
class Sound {
 public:
  // Opens what `options` ask for; files are relative to `working_directory`. With
  // `with_output` (the window) the music also goes to ALSA when asked and it opens,
  // else to FluidSynth; on Windows to the Windows MIDI output asked for. Nothing, and one line on
  // `err`, when the log or the capture cannot be created.
  static std::unique_ptr<Sound> Open(const SoundOptions& options,
                                     const std::filesystem::path& working_directory,
                                     bool with_output, std::ostream& err);
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // The run is over: the synthesiser or port is left silent, the capture and the log are
  // completed and closed (the game's own bytes as they were, without the silence). False
  // when a file lost anything, each with one line already written. Later calls do
  // nothing more.
  bool Close();

  // The MPU-401 (none with --midi none) and the byte log.
  void Configure(machine::MachineConfig& config);

  // Every message that leaves the MPU-401 goes here.
  host::midi::MidiSink& Midi() { return fan_out_; }
  bool SendsAnywhere() const { return !fan_out_.empty(); }
  // The synthesiser for the audio callback; null when the music goes elsewhere.
  host::midi::FluidSynthSink* Synth() { return synth_.get(); }

 private:
  Sound() = default;

  std::optional<std::uint16_t> mpu_base_;
  std::unique_ptr<host::midi::MidiByteLog> log_;
  std::unique_ptr<host::midi::SmfCaptureSink> capture_;
#ifdef D2_MIDI_WINMM
  std::unique_ptr<host::midi::WinmmSink> winmm_;
  std::unique_ptr<host::midi::FluidSynthSink> synth_;  // none on Windows as yet
#else
  std::unique_ptr<host::midi::AlsaSink> alsa_;
  std::unique_ptr<host::midi::FluidSynthSink> synth_;
#endif
  host::midi::MidiFanOut fan_out_;  // last: it points at the sinks above
};

}  // namespace app

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sound.hpp"

#include <ostream>

namespace app {

// Opens the places one run's MIDI goes to and joins them in a fan-out. The log and the capture are
// created first, and a failure of either gives null; then the audible output is added, and the
// capture last. The byte log stays outside the fan-out: Configure hands its observer to the
// machine's config, so that call comes before the machine is built. Close ends the fan-out, then
// the log.
std::unique_ptr<Sound> Sound::Open(const SoundOptions& options,
                                   const std::filesystem::path& working_directory, bool with_output,
                                   std::ostream& err) {
  using host::midi::MidiOutput;
  std::unique_ptr<Sound> sound(new Sound());
  const bool has_interface = options.output.kind != MidiOutput::Kind::None;
  if (has_interface)
    sound->mpu_base_ = options.mpu_base;

  // The files first: a run that cannot write what was asked for does not start.
  if (options.log) {
    sound->log_ = host::midi::MidiByteLog::Open(working_directory / *options.log, err);
    if (!sound->log_)
      return nullptr;
  }
  if (options.capture) {
    sound->capture_ = host::midi::SmfCaptureSink::Open(working_directory / *options.capture, err);
    if (!sound->capture_)
      return nullptr;
  }

#ifdef D2_MIDI_WINMM
  if (with_output && options.output.kind == MidiOutput::Kind::Winmm) {
    sound->winmm_ = host::midi::WinmmSink::Open(options.output.port, err);
    if (sound->winmm_)
      sound->fan_out_.Add(*sound->winmm_);
  }
#else
  if (with_output && has_interface) {
    if (options.output.kind == MidiOutput::Kind::Alsa) {
      sound->alsa_ = host::midi::AlsaSink::Open(options.output.port, err,
                                                "the music goes to FluidSynth instead");
    }
    // Null both when another kind was chosen and when the port did not open; either way the
    // synthesiser takes the music.
    if (sound->alsa_) {
      sound->fan_out_.Add(*sound->alsa_);
    } else {
      host::midi::SynthSettings settings = options.synth;
      if (settings.soundfont)
        settings.soundfont = working_directory / *settings.soundfont;
      sound->synth_ = std::make_unique<host::midi::FluidSynthSink>(std::move(settings), err);
      sound->fan_out_.Add(*sound->synth_);
    }
  }
#endif
  if (sound->capture_)
    sound->fan_out_.Add(*sound->capture_);
  return sound;
}

bool Sound::Close() {
  bool written = fan_out_.Close();
  // Close() stands left of && so that the log is closed even when the fan-out has already reported
  // a loss.
  if (log_)
    written = log_->Close() && written;
  return written;
}

void Sound::Configure(machine::MachineConfig& config) {
  config.mpu_base = mpu_base_;
  if (log_)
    config.midi_byte_observer = log_->Observer();
}

}  // namespace app

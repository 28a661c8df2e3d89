// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/audio_output.hpp"
#include "machine/diagnostic.hpp"

#include <SDL.h>

#include <ostream>

#ifndef _WIN32
#include "host/midi/quiet_alsa.hpp"
#endif
#include "machine/diagnostic.hpp"

namespace host {

namespace {

void Fill(void* source, Uint8* stream, int bytes) {
  constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));
  static_cast<midi::AudioSource*>(source)->Render(reinterpret_cast<float*>(stream),
                                                  bytes / kFrameBytes);
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(midi::AudioSource& source, int sample_rate,
                                               std::ostream& diagnostics) {
  // SDL plays through ALSA's library, which complains on stderr when it finds no card.
#ifndef _WIN32
  const midi::QuietAlsa quiet;
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    machine::WriteDiagnostic(diagnostics,
                             std::string("no sound (") + SDL_GetError() + "); the music is silent");
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBlockFrames;
  wanted.callback = &Fill;
  wanted.userdata = &source;
  // No changes allowed: SDL converts to what the device takes, so the synthesiser's
  // clock stays the one its messages are placed on.
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    machine::WriteDiagnostic(
        diagnostics, std::string("no audio device (") + SDL_GetError() + "); the music is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  source.DeviceOpened();
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<AudioOutput>(new AudioOutput(device));
}

AudioOutput::~AudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host

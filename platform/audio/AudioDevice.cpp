/*
 * Opens SDL's default output as stereo float and lets SDL's audio thread fetch samples from the
 * mixer through a callback. The mixer is held by address only, so it must outlive the device.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/audio/Mixer.h"

namespace tv {

AudioDevice::AudioDevice(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw std::runtime_error(std::string("no audio driver: ") + SDL_GetError());
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 10 ms
  want.callback = &AudioDevice::pull;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // SDL converts format and channels for us; the mixer follows the device's rate itself.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id_ == 0) {
    // Copied before the subsystem is shut down, which may change SDL's error text.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("no audio device: " + error);
  }
  rate_ = have.freq;
  frames_ = have.samples;
  // A device opens paused, so the mixer knows the rate before the first callback.
  mixer.setOutputRate(rate_);
  SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioDevice::driver() const {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

void AudioDevice::pull(void* mixer, uint8_t* stream, int bytes) {
  // A stereo frame is two floats, 8 bytes: 4096 bytes ask for 512 frames.
  static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                  bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace tv

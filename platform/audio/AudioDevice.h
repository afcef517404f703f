#pragma once

#include <cstdint>
#include <string>

namespace tv {

class Mixer;

// The sound output: SDL's audio subsystem and one open device that pulls from a mixer.
class AudioDevice {
 public:
  // Opens the default device, sets the mixer to the device's rate and starts pulling.
  // Throws std::runtime_error when there is no device to open.
  explicit AudioDevice(Mixer& mixer);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  uint32_t id() const { return id_; }  // SDL's device id
  int rate() const { return rate_; }
  int bufferFrames() const { return frames_; }
  std::string driver() const;

 private:
  static void pull(void* mixer, uint8_t* stream, int bytes);

  uint32_t id_ = 0;
  int rate_ = 0;
  int frames_ = 0;
};

}  // namespace tv

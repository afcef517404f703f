#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace tv {

class AudioSystem;

// One sound on an object: a clip from content/sounds played, paused, resumed and stopped.
// Every operation is written to the world's sound cues. Playback follows the audio
// system's clock, so a clip ends on time with or without a sound device.
class AudioSource : public Component {
 public:
  std::string clip;  // name of a sound in content/sounds
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = false;  // starts whenever the source becomes enabled
  float pitch = 1;           // playback speed; also shifts the pitch
  bool music = false;        // follows the music volume, else the effects volume

  AudioSource() = default;
  ~AudioSource() override;

  void Play();  // from the start, even when already playing
  void Pause();
  void UnPause();
  void Resume() { UnPause(); }
  void Stop();

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Position in the clip, seconds.
  double time() const { return position_; }
  // Length of the clip last loaded, seconds (0 when none could be loaded).
  double clipLength() const { return length_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  AudioSystem& system();
  void record(const char* action);
  bool load();
  void halt();

  AudioSystem* system_ = nullptr;
  State state_ = State::Stopped;
  double position_ = 0;
  double length_ = 0;
  std::string loaded_;  // name the clip below belongs to
  bool loadFailed_ = false;
  std::shared_ptr<const AudioClip> pcm_;  // only with a sound device
  int voice_ = -1;
  // What the mixer was last told, to pass on field changes.
  float sentVolume_ = 1, sentPitch_ = 1;
  bool sentLoop_ = false;
};

}  // namespace tv

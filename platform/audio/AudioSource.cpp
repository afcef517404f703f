/*
 * Turns play, pause, resume and stop calls into state changes on the source and passes them to the
 * audio system, which drives the mixer and advances the position. Each of these calls is recorded
 * as a cue before its state is checked, so a call without effect still leaves one. The source
 * registers itself with the system on first need and leaves it on destruction.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

TV_COMPONENT(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("music", &AudioSource::music);
  t.field("loop", &AudioSource::loop);
  t.field("playOnAwake", &AudioSource::playOnAwake);
  t.field("pitch", &AudioSource::pitch);
  t.method("Play", &AudioSource::Play);
  t.method("Pause", &AudioSource::Pause);
  t.method("UnPause", &AudioSource::UnPause);
  t.method("Resume", &AudioSource::Resume);
  t.method("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
  if (system_) system_->remove(*this);
}

AudioSystem& AudioSource::system() {
  // Another component's Awake may play a source whose own Awake has not run yet.
  if (!system_) {
    system_ = &world().system<AudioSystem>();
    system_->add(*this);
  }
  return *system_;
}

void AudioSource::Awake() {
  system();
  load();  // surfaces a broken clip at load time and keeps the first play from rendering
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  halt();
}

void AudioSource::OnDestroy() {
  if (!system_) return;
  system_->remove(*this);
  // Cleared so that the destructor does not remove the source a second time.
  system_ = nullptr;
}

void AudioSource::record(const char* action) {
  std::string source = gameObject().path();
  // Several sources on one object are told apart by their place among them.
  size_t sources = 0, at = 0;
  for (const auto& c : gameObject().components())
    if (componentAs<AudioSource>(c.get())) {
      if (c.get() == this) at = sources;
      ++sources;
    }
  // Counts from zero in component order: the second of three sources gets "#1", while a lone
  // source keeps the bare path.
  if (sources > 1) source += fmt::format("#{}", at);
  world().soundCues().push_back({std::move(source), action, world().time().frameCount});
}

bool AudioSource::load() {
  if (clip.empty()) {
    length_ = 0;
    return false;
  }
  if (clip == loaded_) return !loadFailed_ && length_ > 0;
  // Set before the attempt so that a failure is remembered too: playing the same broken name again
  // does not repeat the load.
  loaded_ = clip;
  try {
    system().load(*this);
    loadFailed_ = false;
  } catch (const ContentError& e) {
    // A broken sound must not break the behaviour that plays it.
    loadFailed_ = true;
    length_ = 0;
    system_->reportOnce("clip:" + clip,
                        fmt::format("audio source '{}': {}", gameObject().path(), e.what()));
  }
  return !loadFailed_ && length_ > 0;
}

void AudioSource::halt() {
  state_ = State::Stopped;
  position_ = 0;
  if (system_) system_->stopped(*this);
}

void AudioSource::Play() {
  record("play");
  if (!isActiveAndEnabled()) return;
  AudioSystem& sys = system();
  // Keeps the old clip alive while load replaces pcm_, since the mixer was given only a raw
  // pointer to it.
  std::shared_ptr<const AudioClip> previous = pcm_;
  if (load()) {
    state_ = State::Playing;
    position_ = 0;
    sys.played(*this);
  } else {
    // With nothing to play, whatever the source was sounding before is stopped as well.
    halt();
  }
  // Must follow played or halt, because retire stamps the clip with the commands queued so far,
  // and those have to include the one that takes the voice off it.
  if (previous != pcm_) sys.retire(std::move(previous));
}

void AudioSource::Pause() {
  record("pause");
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (system_) system_->paused(*this);
}

void AudioSource::UnPause() {
  record("resume");
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (system_) system_->resumed(*this);
}

void AudioSource::Stop() {
  record("stop");
  halt();
}

}  // namespace tv

/*
 * Keeps playback time for the registered sources and, when there is a mixer, mirrors their state
 * onto mixer voices. The start of a frame advances positions; the end of it sends changed
 * parameters, submits the queued commands and frees clips the mixer has finished with. The mixer
 * receives raw clip pointers, so a replaced clip stays owned by the retired list until the
 * commands queued before its retirement have been applied.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/World.h"

namespace tv {

AudioSystem::AudioSystem(World& world) : EngineSystem(world), bank_(world.content()) {
  // Without a mixer, sources are only timed by their clip's length and get no voice.
  if (world.headless()) return;
  mixer_ = std::make_unique<Mixer>();
  try {
    device_ = std::make_unique<AudioDevice>(*mixer_);
    world.log().infof("audio: {} Hz on '{}', {} frames a buffer", device_->rate(),
                      device_->driver(), device_->bufferFrames());
  } catch (const std::runtime_error& e) {
    // A machine without sound still plays the game.
    world.log().warningf("audio: {}; running without sound", e.what());
    mixer_.reset();
    return;
  }
  // Pushed from highest to lowest because voices are taken from the back, so voice 0 is handed out
  // first.
  for (int v = Mixer::kMaxVoices - 1; v >= 0; --v) freeVoices_.push_back(v);
}

// Creates a mixer on demand when no device drives one, and gives voices to the sources already
// registered, in order, until none are left.
Mixer& AudioSystem::mixWithoutDevice() {
  if (mixer_) return *mixer_;
  mixer_ = std::make_unique<Mixer>();
  for (int v = Mixer::kMaxVoices - 1; v >= 0; --v) freeVoices_.push_back(v);
  for (AudioSource* s : sources_) {
    if (freeVoices_.empty()) break;
    s->voice_ = freeVoices_.back();
    freeVoices_.pop_back();
    s->loaded_.clear();  // its clip was timed only; the next play renders it
  }
  return *mixer_;
}

AudioSystem::~AudioSystem() {
  // The device's thread may be reading clips until it is closed.
  device_.reset();
}

void AudioSystem::add(AudioSource& source) {
  sources_.push_back(&source);
  if (!mixer_) return;
  if (freeVoices_.empty()) {
    reportOnce("voices", "audio: more sources than mixer voices; the extra ones stay silent");
    return;
  }
  source.voice_ = freeVoices_.back();
  freeVoices_.pop_back();
}

// The voice is stopped before the clip is retired, so the retirement stamp covers the stop. A
// second call does no harm: by then the voice is -1 and the clip pointer is empty.
void AudioSystem::remove(AudioSource& source) {
  std::erase(sources_, &source);
  if (mixer_ && source.voice_ >= 0) {
    mixer_->stop(source.voice_);
    freeVoices_.push_back(source.voice_);
  }
  source.voice_ = -1;
  source.loaded_.clear();
  retire(std::move(source.pcm_));
}

void AudioSystem::load(AudioSource& source) {
  if (mixer_) {
    // The old clip may still be sounding: the caller retires it after its next command.
    source.pcm_ = bank_.clip(source.clip);
    source.length_ = source.pcm_->length();
  } else {
    // Only the length is needed to time the source, so pcm_ stays as it is.
    source.length_ = bank_.length(source.clip);
  }
}

void AudioSystem::played(AudioSource& s) {
  // A source without a voice is still timed by beginFrame, just not heard.
  if (!mixer_ || s.voice_ < 0) return;
  s.sentVolume_ = heardVolume(s);
  mixer_->play(s.voice_, s.pcm_.get(), s.sentVolume_, s.pitch, s.loop);
  s.sentPitch_ = s.pitch;
  s.sentLoop_ = s.loop;
}

void AudioSystem::paused(AudioSource& s) {
  if (mixer_ && s.voice_ >= 0) mixer_->pause(s.voice_);
}

void AudioSystem::resumed(AudioSource& s) {
  if (mixer_ && s.voice_ >= 0) mixer_->resume(s.voice_);
}

void AudioSystem::stopped(AudioSource& s) {
  if (mixer_ && s.voice_ >= 0) mixer_->stop(s.voice_);
}

void AudioSystem::retire(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // A clip stamped 12 is let go once applied() reaches 12. Without a mixer nothing can be reading
  // it, so the reference is simply dropped.
  if (mixer_) retired_.emplace_back(mixer_->queued(), std::move(clip));
}

void AudioSystem::collect() {
  if (!mixer_) return;
  const uint64_t applied = mixer_->applied();
  std::erase_if(retired_, [applied](const auto& r) { return r.first <= applied; });
}

void AudioSystem::reportOnce(const std::string& key, const std::string& message) {
  if (reported_.insert(key).second) world().log().error(message);
}

void AudioSystem::beginFrame() {
  const double dt = world().time().unscaledDeltaTime;
  for (AudioSource* s : sources_) {
    if (s->state_ != AudioSource::State::Playing) continue;
    // Unscaled time keeps sounds running at a time scale of 0. A negative pitch counts as 0 and
    // holds the position.
    s->position_ += dt * std::max(0.0f, s->pitch);
    if (s->position_ < s->length_) continue;
    if (s->loop && s->length_ > 0) {
      // Keeps the overshoot: 2.3 s in a 2 s loop becomes 0.3 s, and a step longer than the clip
      // wraps just as well.
      s->position_ = std::fmod(s->position_, s->length_);
    } else {
      s->state_ = AudioSource::State::Stopped;
      s->position_ = 0;
    }
  }
}

void AudioSystem::endFrame() {
  if (!mixer_) return;
  // Behaviours set volume, pitch and loop on the source directly; pass changes on.
  for (AudioSource* s : sources_) {
    if (s->voice_ < 0 || s->state_ == AudioSource::State::Stopped) continue;
    const float heard = heardVolume(*s);
    // Exact comparison is enough, since the sent values are plain copies; played sets them too, so
    // a fresh play is not followed by a redundant update.
    if (heard == s->sentVolume_ && s->pitch == s->sentPitch_ && s->loop == s->sentLoop_) continue;
    mixer_->setParams(s->voice_, heard, s->pitch, s->loop);
    s->sentVolume_ = heard;
    s->sentPitch_ = s->pitch;
    s->sentLoop_ = s->loop;
  }
  // Comes after the loop so that this frame's parameter changes go out with its other commands.
  mixer_->submit();
  collect();
}

void AudioSystem::setVolumes(float music, float effects) {
  // Sounding voices pick the change up at the end of the frame.
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
}

float AudioSystem::heardVolume(const AudioSource& source) const {
  // A source at 0.5 with music volume 0.4 is heard at 0.2.
  return source.volume * (source.music ? musicVolume_ : effectsVolume_);
}

void AudioSystem::releaseUnusedAssets() {
  // Done first so that clips already finished with are no longer held here when the bank looks for
  // unused ones.
  collect();
  bank_.releaseUnused();
}

}  // namespace tv

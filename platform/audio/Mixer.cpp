/*
 * Turns commands from the main loop into limited stereo on the device's thread. play(), stop() and
 * the others append to a list that only the main loop touches; submit() copies it to the shared
 * inbox, and mix() swaps the inbox for its working list, applies it in order and renders in
 * chunks. A command takes effect no earlier than the mix() after its submit(). The number of the
 * last applied command is published at the end.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr float kCeiling = 0.98f;
constexpr double kReleaseSeconds = 0.08;

}  // namespace

void Mixer::push(const Command& c) {
  // Numbering starts at 1, which lets mix() use 0 for a call that applied nothing.
  pending_.push_back(c);
  pending_.back().seq = ++seq_;
}

void Mixer::play(int voice, const AudioClip* clip, float volume, float pitch, bool loop) {
  push({Op::Play, voice, clip, volume, pitch, loop, 0});
}
void Mixer::pause(int voice) {
  push({Op::Pause, voice, nullptr, 0, 0, false, 0});
}
void Mixer::resume(int voice) {
  push({Op::Resume, voice, nullptr, 0, 0, false, 0});
}
void Mixer::stop(int voice) {
  push({Op::Stop, voice, nullptr, 0, 0, false, 0});
}
void Mixer::setParams(int voice, float volume, float pitch, bool loop) {
  push({Op::Params, voice, nullptr, volume, pitch, loop, 0});
}

void Mixer::submit() {
  if (pending_.empty()) return;
  std::lock_guard<std::mutex> lock(inboxLock_);
  inbox_.insert(inbox_.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

void Mixer::apply(const Command& c) {
  if (c.voice < 0 || c.voice >= kMaxVoices) return;
  Voice& v = voices_[c.voice];
  switch (c.op) {
    case Op::Play:
      v = Voice{};
      if (c.clip && !c.clip->samples.empty()) {
        v.data = c.clip->samples.data();
        v.length = c.clip->samples.size();
        // A 24000 Hz clip on a 48000 Hz output advances 0.5 clip samples per frame at pitch 1.
        v.rateRatio = double(c.clip->sampleRate) / outputRate_;
        v.playing = true;
      }
      // Clips carry their own attack, so a start is not ramped.
      v.volume = v.gain = std::clamp(c.volume, 0.0f, 1.0f);
      v.pitch = c.pitch;
      v.loop = c.loop;
      break;
    case Op::Pause:
      // Only marks the voice: mixVoice() fades it to zero over the next chunk and then sets
      // paused. A resume before that merely cancels the mark; a later one restarts from gain 0 so
      // that it fades in.
      if (v.playing) v.halt = Voice::Halt::Pause;
      break;
    case Op::Resume:
      if (v.playing && v.halt == Voice::Halt::Pause) {
        v.halt = Voice::Halt::None;
      } else if (!v.playing && v.paused) {
        v.playing = true;
        v.paused = false;
        v.gain = 0;
      }
      break;
    case Op::Stop:
      if (v.playing)
        v.halt = Voice::Halt::Stop;
      else
        v = Voice{};
      break;
    case Op::Params:
      v.volume = std::clamp(c.volume, 0.0f, 1.0f);
      v.pitch = c.pitch;
      v.loop = c.loop;
      break;
  }
}

void Mixer::mixVoice(Voice& v, float* acc, int frames) {
  // Pauses, stops and volume changes fade across the chunk instead of clicking.
  const float target = v.halt == Voice::Halt::None ? v.volume : 0.0f;
  const float dg = (target - v.gain) / static_cast<float>(frames);
  const double step = std::max(0.0, double(v.pitch) * v.rateRatio);
  float g = v.gain;
  // With a step of 0 the position stands still and nothing is added, but the gain and a pending
  // halt are still settled below.
  if (step > 0) {
    const double length = static_cast<double>(v.length);
    for (int i = 0; i < frames; ++i) {
      if (v.pos >= length) {
        if (!v.loop) {
          v.playing = false;
          break;
        }
        // fmod rather than one subtraction, since a high pitch can step over a very short loop
        // more than once.
        v.pos = std::fmod(v.pos, length);
      }
      const size_t at = static_cast<size_t>(v.pos);
      const float frac = static_cast<float>(v.pos - static_cast<double>(at));
      const float a = v.data[at];
      const float b = at + 1 < v.length ? v.data[at + 1] : (v.loop ? v.data[0] : 0.0f);
      acc[i] += (a + (b - a) * frac) * g;
      g += dg;
      v.pos += step;
    }
  }
  v.gain = target;
  if (!v.playing) {
    v = Voice{};  // ran out
  } else if (v.halt == Voice::Halt::Pause) {
    v.halt = Voice::Halt::None;
    v.playing = false;
    v.paused = true;
  } else if (v.halt == Voice::Halt::Stop) {
    v = Voice{};
  }
}

void Mixer::mix(float* stereo, int frames) {
  if (inboxLock_.try_lock()) {
    working_.swap(inbox_);
    inboxLock_.unlock();
  }
  for (const Command& c : working_) apply(c);
  // Published after mixing: by then no voice reads a clip these commands let go of.
  const uint64_t last = working_.empty() ? 0 : working_.back().seq;
  working_.clear();

  const float release = static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * outputRate_)));
  for (int done = 0; done < frames;) {
    const int n = std::min(kChunk, frames - done);
    std::fill(acc_.begin(), acc_.begin() + n, 0.0f);
    for (Voice& v : voices_)
      if (v.playing) mixVoice(v, acc_.data(), n);
    // Many sources at once may sum past full scale: duck instantly, recover slowly.
    for (int i = 0; i < n; ++i) {
      const float x = acc_[i];
      const float a = std::abs(x);
      // A sum of 1.96 sets the gain to 0.5, so the sample leaves at 0.98.
      if (a * limiterGain_ > kCeiling) limiterGain_ = kCeiling / a;
      const float y = std::clamp(x * limiterGain_, -1.0f, 1.0f);
      limiterGain_ += (1.0f - limiterGain_) * release;
      stereo[2 * (done + i)] = y;
      stereo[2 * (done + i) + 1] = y;
    }
    done += n;
  }
  // Skipped when no command came in, as storing 0 would move applied() backwards.
  if (last) applied_.store(last, std::memory_order_release);
}

}  // namespace tv

#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace tv {

// Sums the playing voices into interleaved stereo. The main loop queues commands and
// publishes them with submit(); the device's thread calls mix(), which only picks the
// commands up when the lock is free, so it never waits on the game. Clips are borrowed:
// the main loop keeps each alive until applied() has passed the command that dropped it.
class Mixer {
 public:
  static constexpr int kMaxVoices = 128;

  explicit Mixer(int outputRate = 48000) : outputRate_(outputRate) {}
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Only before the device starts pulling.
  void setOutputRate(int rate) { outputRate_ = rate; }
  int outputRate() const { return outputRate_; }

  // ---- Main loop ----
  void play(int voice, const AudioClip* clip, float volume, float pitch, bool loop);
  void pause(int voice);
  void resume(int voice);
  void stop(int voice);
  void setParams(int voice, float volume, float pitch, bool loop);
  // Hands the queued commands to the mixing side.
  void submit();
  // Sequence number of the last queued command, and of the last one mix() has applied.
  uint64_t queued() const { return seq_; }
  uint64_t applied() const { return applied_.load(std::memory_order_acquire); }

  // ---- Device thread ----
  void mix(float* stereo, int frames);

 private:
  enum class Op : uint8_t { Play, Pause, Resume, Stop, Params };
  struct Command {
    Op op;
    int voice;
    const AudioClip* clip;
    float volume, pitch;
    bool loop;
    uint64_t seq;
  };
  struct Voice {
    const float* data = nullptr;
    size_t length = 0;
    double step = 1;  // clip samples per output frame
    double pos = 0;
    float volume = 1;  // target
    float gain = 0;    // what the last frame used; ramps to the target
    float pitch = 1;
    double rateRatio = 1;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    enum class Halt : uint8_t { None, Pause, Stop } halt = Halt::None;
  };
  static constexpr int kChunk = 1024;

  void push(const Command& c);
  void apply(const Command& c);
  void mixVoice(Voice& v, float* acc, int frames);

  int outputRate_;
  // Main loop side.
  std::vector<Command> pending_;
  uint64_t seq_ = 0;
  // Shared.
  std::mutex inboxLock_;
  std::vector<Command> inbox_;
  std::atomic<uint64_t> applied_{0};
  // Device side.
  std::vector<Command> working_;
  std::array<Voice, kMaxVoices> voices_{};
  std::array<float, kChunk> acc_{};
  float limiterGain_ = 1;
};

}  // namespace tv

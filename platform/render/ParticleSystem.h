#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/ComponentRoster.h"

namespace tv {

// Points simulated on the CPU every frame (also without a window, so behaviours read
// isPlaying() truthfully) and drawn as soft camera-facing discs. Particles live in world
// space: a moving emitter leaves a trail.
//
// A cycle lasts `duration` seconds: `burstCount` particles at its start, then
// `emissionRate` per second. A looping system starts the next cycle; a one-shot one stops
// emitting and stays playing until its last particle has died.
class ParticleSystem : public Component, public RosterMember {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
  };

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10;  // per second
  int burstCount = 0;
  float lifetime = 1;  // seconds
  float speed = 2;     // metres per second
  float size = 0.3f;   // diameter in metres
  float endSize = -1;  // at the end of a particle's life; negative: same as size
  Color color{1, 1, 1, 1};
  bool fadeOut = true;      // alpha falls to 0 over each particle's life
  float gravity = 0;        // multiples of 9.81 m/s^2 pulling down
  Vec3 direction{0, 1, 0};  // local emission axis
  float spread = 25;        // degrees off the axis
  float radius = 0;         // emission sphere around the object
  int maxParticles = 1000;

  // Play restarts a stopped system; on a playing one it does nothing.
  void Play();
  // Emission stops; living particles fly on until their lifetime is over.
  void Stop();
  void Clear();
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float currentSize(const Particle& p) const;
  float currentAlpha(const Particle& p) const;

  // One frame of `dt` seconds (scaled game time); the render system calls it.
  void simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  float random01();
  void emitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  float elapsed_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 1;
};

}  // namespace tv

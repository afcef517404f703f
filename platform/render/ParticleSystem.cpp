/*
 * Emits and moves particles on the CPU. Play arms a cycle; each simulate first ages and moves the
 * living particles, then emits the due burst and the frame's share of the rate, with emitOne
 * choosing each start and velocity. Emission and playing are tracked apart, so a finished one-shot
 * counts as playing until its last particle dies. Removal reorders the list, so an index does not
 * identify a particle across frames.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"

namespace tv {

TV_COMPONENT(ParticleSystem) {
  t.field("duration", &ParticleSystem::duration);
  t.field("looping", &ParticleSystem::looping);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("emissionRate", &ParticleSystem::emissionRate);
  t.field("burstCount", &ParticleSystem::burstCount);
  t.field("lifetime", &ParticleSystem::lifetime);
  t.field("speed", &ParticleSystem::speed);
  t.field("size", &ParticleSystem::size);
  t.field("endSize", &ParticleSystem::endSize);
  t.field("color", &ParticleSystem::color);
  t.field("fadeOut", &ParticleSystem::fadeOut);
  t.field("gravity", &ParticleSystem::gravity);
  t.field("direction", &ParticleSystem::direction);
  t.field("spread", &ParticleSystem::spread);
  t.field("radius", &ParticleSystem::radius);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.method("Play", &ParticleSystem::Play);
  t.method("Stop", &ParticleSystem::Stop);
  t.method("Clear", &ParticleSystem::Clear);
  t.method("Emit", &ParticleSystem::Emit);
}

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void ParticleSystem::Awake() {
  // Each emitter has its own generator, seeded from its name: effects never disturb the
  // game's random sequence, and a run repeats exactly.
  uint32_t h = 2166136261u;
  for (unsigned char c : gameObject().name()) h = (h ^ c) * 16777619u;
  // Zero would stay zero through every shift and xor, leaving random01 stuck at 0.
  rng_ = h ? h : 1;
}

void ParticleSystem::OnEnable() {
  world().system<RenderSystem>().add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // With playing_ cleared, Play in the next OnEnable starts a fresh cycle instead of returning
  // early.
  playing_ = emitting_ = false;
  particles_.clear();
  if (auto* r = world().findSystem<RenderSystem>()) r->remove(*this);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = emitting_ = true;
  // The burst waits for the next simulate with a positive dt; a Stop before then drops it.
  burstDue_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = emitting_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) emitOne();
}

float ParticleSystem::random01() {
  // xorshift32: cheap and plenty for sparks and dust.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::emitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  if (particles_.capacity() == 0)
    particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 1, 4096)));
  const Vec3 axis = math::normalizeSafe(transform().rotation() *
                                        (math::sqrMagnitude(direction) > 0 ? direction : kUp));
  // A direction uniformly spread over the cap of `spread` degrees around the axis.
  const float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * math::kDeg2Rad);
  // Drawing the cosine evenly gives equal areas of the cap equal chances. With spread 60, cosMax
  // is 0.5, and a draw of 0.5 gives 0.75, about 41 degrees off the axis.
  const float cosT = 1 - random01() * (1 - cosMax);
  const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  const float phi = 2 * kPi * random01();
  // A helper nearly parallel to the axis would make the cross product vanish and its normalization
  // fail.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? kUp : kRight;
  const Vec3 u = glm::normalize(glm::cross(helper, axis));
  const Vec3 v = glm::cross(axis, u);
  const Vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
  Vec3 offset(0);
  if (radius > 0) {
    const Vec3 r(random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1);
    offset = math::clampMagnitude(r, 1.0f) * radius;
  }
  // The floor of a millisecond keeps age / lifetime from dividing by zero.
  particles_.push_back(
      {transform().position() + offset, dir * speed, 0.0f, std::max(lifetime, 1e-3f)});
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 pull(0, -kGravity * gravity * dt, 0);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, and i stays put so that one is aged this frame too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * dt;
    ++i;
  }
  if (emitting_) {
    if (burstDue_) {
      burstDue_ = false;
      Emit(burstCount);
    }
    // The fraction is carried over: at rate 10 and dt 0.25, 2.5 emits 2 and keeps 0.5, then 3.0
    // emits 3.
    emitCarry_ += std::max(0.0f, emissionRate) * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    elapsed_ += dt;
    if (elapsed_ >= duration) {
      // The positive duration also guards fmod against a zero divisor. The overshoot counts
      // towards the next cycle, whose burst comes with the next simulate.
      if (looping && duration > 0) {
        elapsed_ = std::fmod(elapsed_, duration);
        burstDue_ = true;
      } else {
        emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::currentSize(const Particle& p) const {
  const float end = endSize < 0 ? size : endSize;
  return math::lerp(size, end, p.age / p.lifetime);
}

float ParticleSystem::currentAlpha(const Particle& p) const {
  return fadeOut ? color.a * (1 - p.age / p.lifetime) : color.a;
}

}  // namespace tv

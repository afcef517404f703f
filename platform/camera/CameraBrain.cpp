/*
 * Each frame this moves the competing cameras, picks a winner and puts its view, blended and
 * shaken, on the main camera object. Cameras join through add() and leave through remove(). The
 * choice falls between two passes: moveFree() runs for every competitor, then settle() is told
 * which of them may be on screen. unshaken_ carries the blend result from frame to frame, and
 * output_ is that view plus shake_, so a shake never leaks into a later blend.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraBrainSettings.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"

namespace tv {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

CameraBrain::CameraBrain(World& world) : EngineSystem(world) {}
CameraBrain::~CameraBrain() = default;

void CameraBrain::add(VirtualCamera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
    cameras_.push_back(&camera);
}

// cameras_ holds plain pointers, so a camera must leave before it is destroyed.
void CameraBrain::remove(VirtualCamera& camera) {
  std::erase(cameras_, &camera);
}

// Linear in time even when the blend eases: 0.2 s into a 0.5 s blend gives 0.4.
float CameraBrain::blendProgress() const {
  return blending_ && blendDuration_ > 0 ? std::min(1.0f, blendElapsed_ / blendDuration_) : 1.0f;
}

GameObject* CameraBrain::findMainCamera() {
  GameObject* g = mainCamera_.get();
  // The cached object is looked up again once it is gone, being destroyed or retagged.
  if (!g || g->isDestroying() || !g->compareTag("MainCamera")) {
    g = world().findWithTag("MainCamera");
    mainCamera_ = g;
  }
  return g;
}

void CameraBrain::addImpulse(float amplitude, float frequency, float duration) {
  // A zero duration would divide by zero in advanceImpulses().
  if (duration <= 0 || amplitude == 0) return;
  Random& r = world().random();
  Impulse i{amplitude, frequency, duration, 0, {}, {}};
  for (int axis = 0; axis < 3; ++axis) {
    i.phaseA[axis] = r.range(0.0f, kTwoPi);
    i.phaseB[axis] = r.range(0.0f, kTwoPi);
  }
  impulses_.push_back(i);
}

void CameraBrain::advanceImpulses(float dt) {
  shake_ = Vec3(0);
  for (Impulse& i : impulses_) {
    // The squared fade drops fast: halfway through, an amplitude of 0.3 is down to 0.3 * 0.25 =
    // 0.075 at most.
    const float fade = 1 - i.elapsed / i.duration;
    const float w = kTwoPi * i.frequency * i.elapsed;
    // Two incommensurate sines per axis read as noise and stay bounded by the amplitude.
    for (int axis = 0; axis < 3; ++axis)
      shake_[axis] +=
          i.amplitude * fade * fade *
          (0.6f * std::sin(w + i.phaseA[axis]) + 0.4f * std::sin(1.73f * w + i.phaseB[axis]));
    i.elapsed += dt;
  }
  // Past its end an impulse's fade turns negative and its square grows again, so it has to go now;
  // the margin absorbs rounding in the summed steps.
  std::erase_if(impulses_, [](const Impulse& i) { return i.elapsed + 1e-5f >= i.duration; });
}

void CameraBrain::sceneUnloading() {
  // A new scene opens on its own camera: never blend in from the last scene's view.
  hasOutput_ = false;
  blending_ = false;
  blendFromCamera_.reset();
  live_.reset();
  impulses_.clear();
  shake_ = Vec3(0);
}

void CameraBrain::afterLateUpdate() {
  const float dt = static_cast<float>(world().time().deltaTime);
  GameObject* main = findMainCamera();
  const auto* settings = main ? main->getComponent<CameraBrainSettings>() : nullptr;

  VirtualCamera* best = nullptr;
  updating_.clear();  // a camera's update never adds one, but be safe
  for (VirtualCamera* c : cameras_)
    if (c->isActiveAndEnabled() && !c->gameObject().isDestroying()) updating_.push_back(c);
  for (VirtualCamera* c : updating_) {
    c->moveFree(dt);
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  // On screen: the winner, and the cameras a blend may run from this frame.
  const VirtualCamera* shown[] = {best, live_.get(), blendFromCamera_.get()};
  for (VirtualCamera* c : updating_)
    c->settle(dt, std::find(std::begin(shown), std::end(shown), c) != std::end(shown));

  bool justStarted = false;
  VirtualCamera* live = live_.get();
  if (best != live) {
    if (best && hasOutput_) {
      const float d =
          best->blendIn >= 0 ? best->blendIn : (settings ? settings->defaultBlend : kDefaultBlend);
      if (d > 0) {
        // Mid-blend, or the old camera gone: blend on from what is on screen.
        if (blending_ || !live) {
          // Freezes the view without shake as the start, so interrupting a blend causes no jump.
          blendFrom_ = unshaken_;
          blendFromCamera_.reset();
        } else {
          blendFromCamera_ = live;
        }
        blending_ = true;
        justStarted = true;
        blendElapsed_ = 0;
        blendDuration_ = d;
        easeInOut_ = settings ? settings->easeInOut : true;
      } else {
        blending_ = false;
      }
    }
    live_ = best;
  }

  // With no competitor the last view stays, and a camera that appears later blends in from it.
  if (best) {
    if (blending_) {
      // A camera switched off during the blend keeps its last state.
      if (VirtualCamera* from = blendFromCamera_.get()) blendFrom_ = from->state();
      // The first frame stays at t = 0, so a blend opens exactly on the old view.
      if (!justStarted) blendElapsed_ += dt;
      if (blendElapsed_ + 1e-5f >= blendDuration_) {
        blending_ = false;
        blendFromCamera_.reset();
      }
    }
    if (blending_) {
      float t = blendElapsed_ / blendDuration_;
      // Smoothstep: 0.25 becomes 0.0625 * 2.5 = 0.156, slow at both ends.
      if (easeInOut_) t = t * t * (3 - 2 * t);
      unshaken_ = CameraState::lerp(blendFrom_, best->state(), t);
    } else {
      unshaken_ = best->state();
    }
    hasOutput_ = true;
  }

  advanceImpulses(dt);
  output_ = unshaken_;
  output_.position += shake_;
  if (main && hasOutput_)
    main->transform().setPositionAndRotation(output_.position, output_.rotation);
}

}  // namespace tv

#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera/CameraState.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"

namespace tv {

class VirtualCamera;

// Picks the virtual camera to show, blends between choices, adds the impulse shakes and
// moves the main camera object (tagged "MainCamera") to the result, after the
// after-frame callbacks. The renderer reads the lens from here.
class CameraBrain : public EngineSystem {
 public:
  static constexpr int kOrder = 300;
  static constexpr float kDefaultBlend = 0.5f;  // when the main camera has no settings

  explicit CameraBrain(World& world);
  ~CameraBrain() override;

  void afterLateUpdate() override;
  void sceneUnloading() override;

  // The camera shown, or the destination of the blend under way; null when none competes.
  VirtualCamera* activeCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  float blendProgress() const;  // 0..1; 1 when not blending
  // The final view, shake included; the renderer's lens.
  const CameraState& output() const { return output_; }
  float fieldOfView() const { return output_.fieldOfView; }
  float nearClip() const { return output_.nearClip; }
  float farClip() const { return output_.farClip; }
  Vec3 shakeOffset() const { return shake_; }
  GameObject* mainCamera() const { return mainCamera_.get(); }
  // Ends a blend under way: the next frame shows the active camera alone.
  void cut() { blending_ = false; }

  // Impulses: a decaying noise whose phases come from the world's random source.
  void addImpulse(float amplitude, float frequency, float duration);
  size_t impulseCount() const { return impulses_.size(); }

  void add(VirtualCamera& camera);
  void remove(VirtualCamera& camera);
  uint64_t nextActivation() { return ++activations_; }

 private:
  struct Impulse {
    float amplitude, frequency, duration, elapsed;
    Vec3 phaseA, phaseB;
  };
  GameObject* findMainCamera();
  void advanceImpulses(float dt);

  std::vector<VirtualCamera*> cameras_;
  std::vector<VirtualCamera*> updating_;  // the frame's copy of cameras_, kept for its capacity
  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> blendFromCamera_;
  CameraState blendFrom_, unshaken_, output_;
  bool blending_ = false;
  bool easeInOut_ = true;
  bool hasOutput_ = false;
  float blendElapsed_ = 0, blendDuration_ = 0;
  ObjectHandle mainCamera_;
  std::vector<Impulse> impulses_;
  Vec3 shake_{0};
  uint64_t activations_ = 0;
};

}  // namespace tv

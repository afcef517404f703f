#pragma once

#include <cstdint>

#include "platform/camera/CameraState.h"
#include "platform/engine/Codec.h"
#include "platform/engine/Component.h"

namespace tv {

// How the follow offset is turned into the world.
enum class CameraBinding {
  LockToTargetWithWorldUp,  // the target's heading only: the camera stays level
  LockToTarget,             // the target's whole rotation
  WorldSpace,               // world axes
};

template <>
struct Codec<CameraBinding> {
  static void read(const json& j, CameraBinding& v, LoadContext& ctx, const std::string& p);
  static json write(const CameraBinding& v);
};

// A camera the brain may show. Only active and enabled cameras compete; the highest
// priority wins, ties going to the most recently activated.
//
// With a follow target the camera sits at target + offset (in the binding's frame),
// damped per axis; without one it stays where its own object is. With a look-at target
// it turns toward it; without one it keeps its own object's rotation. It writes its
// result back into its own transform.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  ObjectHandle follow;
  ObjectHandle lookAt;
  Vec3 followOffset{0, 2, -6};
  CameraBinding bindingMode = CameraBinding::LockToTargetWithWorldUp;
  // Seconds to close 99% of the gap, per axis of the binding frame; 0 is rigid.
  Vec3 damping{1, 1, 1};
  float yawDamping = 0;  // the same for the followed heading (whole rotation in LockToTarget)
  float lookAtDamping = 0;
  Vec3 lookAtOffset{0};  // world offset of the point looked at
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  float blendIn = -1;  // seconds of the blend into this camera; below 0: the brain's default
  // Above 0: static scenery between the looked-at point and the camera pulls the camera in
  // to stay this far in front of it, so that it never films from inside a wall or a slope.
  float avoidObstacles = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void setPriority(int p) { priority = p; }
  void setFollow(GameObject* target) { follow = target; }
  void setLookAt(GameObject* target) { lookAt = target; }
  void setFollowOffset(const Vec3& offset) { followOffset = offset; }
  void setYawDamping(float seconds) { yawDamping = seconds; }
  // Forget the previous state: the next update lands on the target with no damping.
  void snap() { previousStateValid_ = false; }
  bool previousStateIsValid() const { return previousStateValid_; }
  // The target jumped by `delta` (a teleport): move along so damping sees no jump.
  void OnTargetObjectWarped(GameObject& target, const Vec3& delta);

  const CameraState& state() const { return state_; }
  uint64_t activationOrder() const { return activation_; }
  // Whether the brain shows this camera now (alone or as the destination of a blend).
  bool isLive() const;

  // Called by the brain each frame for every competing camera: first where it would sit,
  // then, once the brain knows which cameras it shows, its view. Only a camera on screen
  // looks for scenery in the way (a ray, the costliest part of a camera): one no one sees
  // sits at its free position until it is shown.
  void moveFree(float dt);
  void settle(float dt, bool onScreen);

 private:
  Quat bindingFrame(const Transform& target, float dt);
  Vec3 clearOfObstacles(const Vec3& from, const Vec3& to) const;

  CameraState state_;
  Vec3 freePosition_{0};  // the damped position before obstacles pull it in
  bool previousStateValid_ = false;
  float trackedYaw_ = 0;
  Quat trackedRotation_{1, 0, 0, 0};
  uint64_t activation_ = 0;
};

}  // namespace tv

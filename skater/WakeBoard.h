#pragma once

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "skater/ControllLast.h"

namespace tv {

// Leans the board model into a hard carve: slides it sideways under the rider and rolls it
// with the slide, then lets it settle back.
//
// The rider's board animator rewrites the model's pose every frame, so the carve keeps its
// own pose of the model and lays it on top of whatever pose the model was last given, for
// the frame's look only.
class WakeBoard : public Component {
 public:
  float s = 0.01f;
  float init = 0;
  float temr = 0, temry = 0, temrz = 0;
  Vec3 pos{0};
  float temp = 0;
  int check = 0, checkx = 0;
  ObjectHandle Parent;
  Ref<ControllLast> cl;

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // The carve's own local pose of the model, before it is laid on the animated pose.
  const Vec3& carvePosition() const { return at_; }
  const Quat& carveRotation() const { return turn_; }

 private:
  void tilt();
  void settle();
  float wrappedX() const;
  void rest();
  void show();
  void hide();

  Vec3 at_{0};
  Quat turn_{1, 0, 0, 0};
  Ref<Animator> anim_;
  Vec3 basePosition_{0};
  Quat baseRotation_{1, 0, 0, 0};
  Vec3 shownPosition_{0};
  Quat shownRotation_{1, 0, 0, 0};
  // The rest pose undone, shown every frame: kept while the rest angles stay the same.
  bool restKnown_ = false;
  Vec3 restAngles_{0};
  Quat restUndone_{1, 0, 0, 0};
};

}  // namespace tv

/*
 * Pulls an animated character's feet toward target objects, depending on which clip plays on layer
 * 0. Awake hooks OnAnimatorIK to the animator, and each call raises the weight of the playing clip
 * and resets the other's to zero.
 */
#include "skater/LegIKTest.h"

namespace tv {

void LegIKTest::Awake() {
  rate = ratex = 0;
  anim = gameObject().getComponent<Animator>();
  if (Animator* a = anim.get()) a->addIKListener(*this, [this](int layer) { OnAnimatorIK(layer); });
}

void LegIKTest::OnAnimatorIK(int /*layer*/) {
  Animator* a = anim.get();
  GameObject* r = LegIKTargetR.get();
  GameObject* l = LegIKTargetL.get();
  // The two plain targets are required even for the push clip, while the RX target is optional.
  if (!a || !r || !l) return;
  const std::string_view clip = a->currentClipName(0);
  if (clip == "skateboardingx") {
    // Tested before adding, so the weight stops within one step of 1.
    if (ratex < 1) ratex += 0.01f;
    a->SetIKPosition(AvatarIKGoal::RightFoot, r->transform().position());
    a->SetIKPosition(AvatarIKGoal::LeftFoot, l->transform().position());
    a->SetIKPositionWeight(AvatarIKGoal::RightFoot, ratex);
    a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, ratex);
  } else {
    // Leaving the clip restarts the blend, so the feet ease in again next time instead of
    // snapping.
    ratex = 0;
  }
  if (clip == "pushxx") {
    if (rate < 1) rate += 0.01f;
    if (GameObject* rx = LegIKTargetRX.get()) {
      a->SetIKPosition(AvatarIKGoal::RightFoot, rx->transform().position());
      a->SetIKRotation(AvatarIKGoal::RightFoot, rx->transform().rotation());
    }
    a->SetIKPositionWeight(AvatarIKGoal::RightFoot, rate);
    a->SetIKRotationWeight(AvatarIKGoal::RightFoot, rate);
  } else {
    rate = 0;
  }
}

TV_COMPONENT(LegIKTest) {
  t.field("LegIKTargetR", &LegIKTest::LegIKTargetR);
  t.field("LegIKTargetRX", &LegIKTest::LegIKTargetRX);
  t.field("LegIKTargetL", &LegIKTest::LegIKTargetL);
  t.field("rate", &LegIKTest::rate);
  t.field("ratex", &LegIKTest::ratex);
}

}  // namespace tv

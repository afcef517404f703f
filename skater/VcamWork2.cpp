/*
 * Switches the free-skate view in two ways: by turning camera objects on and off, and by changing
 * the priorities of V1 and V4. Start finds the four objects by name, and the other methods act on
 * those handles. inHalfPipe_ ties them together, since Jump and Land leave V2 alone while it is
 * set.
 */
#include "skater/VcamWork2.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"

namespace tv {

namespace {

void setActive(const ObjectHandle& h, bool on) {
  if (GameObject* g = h.get()) g->setActive(on);
}

// Does nothing when the object is gone or carries no VirtualCamera.
void setPriority(const ObjectHandle& h, int priority) {
  if (GameObject* g = h.get())
    if (auto* cam = g->getComponent<VirtualCamera>()) cam->setPriority(priority);
}

}  // namespace

void VcamWork2::Start() {
  World& w = world();
  V1 = w.find("CM vcam1");
  V2 = w.find("CM vcam2");
  V3 = w.find("CM vcam3");
  V4 = w.find("CM vcam4");
}

void VcamWork2::InHalfPipe() {
  inHalfPipe_ = true;
  setActive(V1, false);
  setActive(V2, true);
  setActive(V4, false);
}

void VcamWork2::ExitHalfPipe() {
  inHalfPipe_ = false;
  setActive(V1, true);
  setActive(V2, false);
  setActive(V4, false);
}

void VcamWork2::SlopeIn() {
  setActive(V2, false);
  setActive(V3, true);
}

void VcamWork2::SlopeOut() {
  setActive(V2, false);
  setActive(V3, false);
}

void VcamWork2::Jump() {
  // In the air V4 holds 12 against 11 for V1, and Land swaps the two numbers, so change them as a
  // pair.
  setPriority(V1, 11);
  if (!inHalfPipe_) setActive(V2, false);
  setActive(V3, false);
  setPriority(V4, 12);
}

void VcamWork2::Land() {
  setPriority(V1, 12);
  if (!inHalfPipe_) setActive(V2, false);
  setActive(V3, false);
  setPriority(V4, 11);
}

void VcamWork2::Restart() {
  // Cleared so that the next Jump or Land may switch V2 off again.
  inHalfPipe_ = false;
  setActive(V1, true);
  setActive(V2, true);
  setActive(V3, true);
  setActive(V4, true);
}

TV_COMPONENT(VcamWork2) {
  t.field("V1", &VcamWork2::V1);
  t.field("V2", &VcamWork2::V2);
  t.field("V3", &VcamWork2::V3);
  t.field("V4", &VcamWork2::V4);
  t.method("InHalfPipe", &VcamWork2::InHalfPipe);
  t.method("ExitHalfPipe", &VcamWork2::ExitHalfPipe);
  t.method("SlopeIn", &VcamWork2::SlopeIn);
  t.method("SlopeOut", &VcamWork2::SlopeOut);
  t.method("Jump", &VcamWork2::Jump);
  t.method("Land", &VcamWork2::Land);
  t.method("Restart", &VcamWork2::Restart);
}

}  // namespace tv

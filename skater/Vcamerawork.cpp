/*
 * Times the stage-runner shots by counting physics steps. The opening count in now ends with V2
 * going off. Land turns V5 on and raises isLand, which lets FixedUpdate count nowb up and then
 * call FinishLand. FinishCam and FailedCam swap V1 and V5 for V3 or V4.
 */
#include "skater/Vcamerawork.h"

#include "platform/engine/World.h"

namespace tv {

namespace {
void setActive(const ObjectHandle& h, bool on) {
  if (GameObject* g = h.get()) g->setActive(on);
}
}  // namespace

void Vcamerawork::Start() {
  World& w = world();
  V1 = w.find("vcam1");
  V2 = w.find("vcam2");
  V3 = w.find("vcam3");
  V4 = w.find("vcam4");
  V5 = w.find("vcam5");
  setActive(V3, false);
  setActive(V4, false);
  setActive(V5, false);
  isLand = 0;
  // Set again here, so values loaded into these fields do not outlast Start.
  start = 100;
  now = 0;
  startb = 50;
  nowb = 0;
}

void Vcamerawork::FixedUpdate() {
  // Steps 1 to 100 raise now to 100; from step 101 on, V2 is switched off at each step.
  if (start > now) now += 1;
  else setActive(V2, false);
  if (isLand == 1) {
    // Fifty steps count and the 51st ends the shot. Another Land during the count does not restart
    // it.
    if (startb > nowb) {
      nowb += 1;
      world().log().info("JJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJ");
    } else {
      FinishLand();
      startb = 50;
      nowb = 0;
    }
  }
}

void Vcamerawork::Land() {
  setActive(V5, true);
  isLand = 1;
}

void Vcamerawork::FinishLand() {
  setActive(V5, false);
  isLand = 0;
}

void Vcamerawork::FinishCam() {
  setActive(V5, false);
  setActive(V1, false);
  setActive(V3, true);
}

void Vcamerawork::FailedCam() {
  setActive(V5, false);
  setActive(V1, false);
  setActive(V4, true);
}

TV_COMPONENT(Vcamerawork) {
  t.field("V1", &Vcamerawork::V1);
  t.field("V2", &Vcamerawork::V2);
  t.field("V3", &Vcamerawork::V3);
  t.field("V4", &Vcamerawork::V4);
  t.field("V5", &Vcamerawork::V5);
  t.field("start", &Vcamerawork::start);
  t.field("now", &Vcamerawork::now);
  t.field("startb", &Vcamerawork::startb);
  t.field("nowb", &Vcamerawork::nowb);
  t.field("isLand", &Vcamerawork::isLand);
  t.method("Land", &Vcamerawork::Land);
  t.method("FinishLand", &Vcamerawork::FinishLand);
  t.method("FinishCam", &Vcamerawork::FinishCam);
  t.method("FailedCam", &Vcamerawork::FailedCam);
}

}  // namespace tv

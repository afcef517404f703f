/*
 * Points three virtual cameras at this object, then keeps it at its parent's position on each
 * fixed step.
 */
#include "skater/AngleSkater.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/World.h"
#include "skater/EarlyRide.h"

namespace tv {

void AngleSkater::Start() {
  ObjectHandle* cams[] = {&V1, &V2, &V3};
  const char* names[] = {"CM vcam1", "CM vcam2", "CM vcam3"};
  for (int i = 0; i < 3; ++i) {
    *cams[i] = world().find(names[i]);
    // A camera that is absent from the scene is skipped, and the others are still set up.
    if (GameObject* o = cams[i]->get())
      if (auto* v = o->getComponent<VirtualCamera>()) {
        v->setFollow(&gameObject());
        v->setLookAt(&gameObject());
      }
  }
  Parent = transform().parent();
}

void AngleSkater::FixedUpdate() {
  Transform& t = transform();
  // Only a slope of exactly 0 levels the object; on any other slope its rotation is left as it is.
  if (GetSlope() == 0) t.setRotation(math::identity());
  if (GameObject* p = Parent.get()) t.setPosition(p->transform().position());
}

float AngleSkater::GetSlope() {
  return early::slopeBelow(*this, 0.7f, 5);
}

TV_COMPONENT(AngleSkater) {
  t.field("V1", &AngleSkater::V1);
  t.field("V2", &AngleSkater::V2);
  t.field("V3", &AngleSkater::V3);
  t.field("Parent", &AngleSkater::Parent);
}

}  // namespace tv

/*
 * Passes a collider's life and edits on to PhysicsWorld, which keeps its Bullet side, and holds
 * the body lookup and box arithmetic that derived colliders share.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

void Collider::describeFields(TypeBuilder<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("center", &Collider::center);
  t.field("friction", &Collider::friction);
  t.field("bounciness", &Collider::bounciness);
}

TV_COMPONENT(Collider) {
  Collider::describeFields(t);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (role() == Role::Controller) return nullptr;
  // The walk starts at the collider's own object, so the nearest enabled body wins and a disabled
  // one is passed over for one further up.
  for (const GameObject* o = &gameObject(); o; o = o->transform().parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

void Collider::fieldsChanged() {
  if (auto* p = world().findSystem<PhysicsWorld>()) p->colliderEdited(*this);
}

void Collider::OnEnable() {
  world().system<PhysicsWorld>().addCollider(*this);
}

void Collider::OnDisable() {
  // The null check lets components leave after the physics world has gone.
  if (auto* p = world().findSystem<PhysicsWorld>()) p->removeCollider(*this);
}

void Collider::OnDestroy() {
  if (auto* p = world().findSystem<PhysicsWorld>()) p->colliderDestroyed(*this);
}

Bounds Collider::worldBox(const Vec3& localCenter, const Vec3& localHalf) const {
  const Transform& t = transform();
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  const Vec3 half = glm::abs(t.lossyScale()) * localHalf;
  Vec3 e{0};
  // Each rotated axis adds its absolute share: a half size of (1, 1, 0) turned 45 degrees about z
  // gives 1.414 in both x and y.
  for (int col = 0; col < 3; ++col) e += glm::abs(r[col]) * half[col];
  return {t.transformPoint(localCenter), e};
}

}  // namespace tv

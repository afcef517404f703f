/*
 * Stores poses relative to the parent and derives world poses on demand. A setter writes the local
 * value, marks this transform and those below it stale, and tells the world if a watcher could
 * care; a read then refreshes from the nearest fresh ancestor down. World-space setters first
 * convert into the parent's space, so they read the parent chain. The parent links, child lists
 * and watcher counts must change together, which setParent() sees to.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace tv {

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  changed();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  changed();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  changed();
}

void Transform::changed() {
  ++version_;
  invalidate();
  noteMoved();
}

void Transform::invalidate() {
  if (worldDirty_) return;  // and so is everything below
  worldDirty_ = true;
  matrixDirty_ = true;
  for (GameObject* c : children_) c->transform().invalidate();
}

void Transform::noteMoved() {
  // The count covers the whole subtree, so moving a parent is reported for a watcher on a
  // descendant, while unwatched subtrees cost one comparison.
  if (watchedBelow_ != 0) owner_.world().noteMoved(owner_);
}

void Transform::refreshWorld() const {
  // The same sums the parent chain would give when walked from the root every time.
  if (!parent_) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    const Transform& p = parent_->transform();
    // Refreshing the parent first keeps the rule invalidate() relies on: no transform is fresh
    // below a stale one.
    if (p.worldDirty_) p.refreshWorld();
    worldPosition_ = p.worldPosition_ + p.worldRotation_ * (p.worldScale_ * localPosition_);
    worldRotation_ = p.worldRotation_ * localRotation_;
    worldScale_ = p.worldScale_ * localScale_;
  }
  worldDirty_ = false;
  matrixDirty_ = true;
}

Vec3 Transform::localPositionFor(const Vec3& p) const {
  if (!parent_) return p;
  const Transform& pt = parent_->transform();
  const Vec3 s = pt.lossyScale();
  const Vec3 local = glm::inverse(pt.rotation()) * (p - pt.position());
  // Undoes the parent's move, turn and scale in that order. Under an unrotated parent at x = 10
  // with scale 2, world x = 14 becomes (14 - 10) / 2 = 2. An axis with zero scale yields 0 instead
  // of a division by zero.
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

Quat Transform::localRotationFor(const Quat& q) const {
  if (!parent_) return q;
  return glm::inverse(parent_->transform().rotation()) * q;
}

void Transform::setPosition(const Vec3& p) {
  setLocalPosition(localPositionFor(p));
}

void Transform::setRotation(const Quat& q) {
  setLocalRotation(localRotationFor(q));
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

// Leaves version_ alone and skips noteMoved(), unlike the ordinary setters.
void Transform::syncFromPhysics(const Vec3& p, const Quat& q) {
  // Moves what hangs below, but is no news to physics itself.
  localPosition_ = localPositionFor(p);
  invalidate();
  localRotation_ = glm::normalize(localRotationFor(q));
  invalidate();
}

void Transform::translate(const Vec3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& e, Space space) {
  if (space == Space::Self)
    setLocalRotation(localRotation_ * math::euler(e));
  else
    setRotation(math::euler(e) * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = math::angleAxis(degrees, axis);
  // Turns the offset from the point, not the position itself: half a turn about y around (1, 0, 0)
  // takes (2, 0, 0) to the origin.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it was.
  if (math::sqrMagnitude(d) > 1e-12f) setRotation(math::lookRotation(d, up));
}

Vec3 Transform::transformPoint(const Vec3& p) const {
  return Vec3(localToWorld() * Vec4(p, 1));
}

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocal() * Vec4(p, 1));
}

Mat4 Transform::localToWorld() const {
  if (worldDirty_) refreshWorld();
  // The matrix has its own flag, so reading only position or rotation never pays for building it.
  if (matrixDirty_) {
    worldMatrix_ = math::trs(worldPosition_, worldRotation_, worldScale_);
    matrixDirty_ = false;
  }
  return worldMatrix_;
}

void Transform::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == &owner_) return;
  if (parent && parent->transform().isChildOf(owner_)) return;  // no cycles
  // Taken before the links change, since afterwards the same local values would give another world
  // pose.
  const Vec3 p = position();
  const Quat r = rotation();
  const int64_t watched = watchedBelow_;
  if (parent_) {
    // The old ancestors give up the whole subtree's watchers while parent_ still leads to them;
    // the new ones gain the same number below. This transform's own count stays.
    parent_->transform().addWatched(-watched);
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
  }
  parent_ = parent;
  if (parent_) {
    parent_->transform().children_.push_back(&owner_);
    parent_->transform().addWatched(watched);
  }
  invalidate();
  noteMoved();
  if (worldPositionStays) {
    // Position and rotation are restored, but the local scale is kept, so the world scale may
    // change with the new parent.
    setPosition(p);
    setRotation(r);
  }
  owner_.parentChanged();
}

void Transform::setWatcher(TransformWatcher* watcher) {
  if (watcher == watcher_) return;
  // Setting the first watcher gives 1, removing it gives -1, and swapping one for another gives 0,
  // which leaves the counts alone.
  const int64_t delta = (watcher ? 1 : 0) - (watcher_ ? 1 : 0);
  watcher_ = watcher;
  addWatched(delta);
}

void Transform::addWatched(int64_t delta) {
  if (delta == 0) return;
  for (Transform* t = this; t; t = t->parent_ ? &t->parent_->transform() : nullptr)
    t->watchedBelow_ = static_cast<uint32_t>(static_cast<int64_t>(t->watchedBelow_) + delta);
}

GameObject* Transform::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // For "Body/Head", a child "Body" without a "Head" does not end the search; a later sibling of
    // the same name is tried too.
    if (GameObject* found = c->transform().find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

GameObject* Transform::root() const {
  GameObject* o = &owner_;
  while (o->transform().parent_) o = o->transform().parent_;
  return o;
}

bool Transform::isChildOf(const GameObject& ancestor) const {
  for (GameObject* p = parent_; p; p = p->transform().parent_)
    if (p == &ancestor) return true;
  return false;
}

}  // namespace tv

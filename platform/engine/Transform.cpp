#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace tv {

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  ++version_;
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  ++version_;
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  ++version_;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  const Transform& p = parent_->transform();
  return p.position() + p.rotation() * (p.lossyScale() * localPosition_);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->transform().rotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->transform().lossyScale() * localScale_;
}

void Transform::setPosition(const Vec3& p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  const Transform& pt = parent_->transform();
  const Vec3 s = pt.lossyScale();
  const Vec3 local = glm::inverse(pt.rotation()) * (p - pt.position());
  setLocalPosition({s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0,
                    s.z != 0 ? local.z / s.z : 0});
}

void Transform::setRotation(const Quat& q) {
  if (!parent_) {
    setLocalRotation(q);
    return;
  }
  setLocalRotation(glm::inverse(parent_->transform().rotation()) * q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::syncFromPhysics(const Vec3& p, const Quat& q) {
  const uint64_t v = version_;
  setPosition(p);
  setRotation(q);
  version_ = v;
}

void Transform::translate(const Vec3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& e, Space space) {
  if (space == Space::Self) setLocalRotation(localRotation_ * math::euler(e));
  else setRotation(math::euler(e) * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = math::angleAxis(degrees, axis);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  if (math::sqrMagnitude(d) > 1e-12f) setRotation(math::lookRotation(d, up));
}

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocal() * Vec4(p, 1));
}

Mat4 Transform::localToWorld() const { return math::trs(position(), rotation(), lossyScale()); }

void Transform::setParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == &owner_) return;
  if (parent && parent->transform().isChildOf(owner_)) return;  // no cycles
  const Vec3 p = position();
  const Quat r = rotation();
  if (parent_) {
    auto& siblings = parent_->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->transform().children_.push_back(&owner_);
  if (worldPositionStays) {
    setPosition(p);
    setRotation(r);
  }
  owner_.parentChanged();
}

GameObject* Transform::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string_view::npos) return c;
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

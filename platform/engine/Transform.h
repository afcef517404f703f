#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace tv {

class GameObject;

// What a service hangs on an object to learn when it, or anything above it, is moved by
// anything but physics (the physics service, for the colliders on the object).
class TransformWatcher {
 public:
  virtual ~TransformWatcher() = default;
};

// Position, rotation and scale of an object in its parent's space. Every object has
// exactly one, owned by the object itself.
//
// The world pose is kept until this transform or one above it changes, so reading it
// costs nothing while nothing moves. A stale transform's descendants are all stale too,
// which lets a change stop marking at the first one already stale.
class Transform {
 public:
  enum class Space { Self, World };

  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
  void setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::euler(e)); }

  Vec3 position() const {
    if (worldDirty_) refreshWorld();
    return worldPosition_;
  }
  Quat rotation() const {
    if (worldDirty_) refreshWorld();
    return worldRotation_;
  }
  Vec3 lossyScale() const {
    if (worldDirty_) refreshWorld();
    return worldScale_;
  }
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
  void setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }
  void setForward(const Vec3& f) { setRotation(math::lookRotation(f, kUp)); }

  void translate(const Vec3& delta, Space space = Space::Self);
  // Self: rotation = rotation * Euler(e); World: rotation = Euler(e) * rotation.
  void rotate(const Vec3& euler, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& target, const Vec3& up = kUp);

  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  GameObject* parent() const { return parent_; }
  // Keeps the world pose by default, as a reparenting in the editor would.
  void setParent(GameObject* parent, bool worldPositionStays = true);
  const std::vector<GameObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A child by name or by a path of names separated by '/'; inactive children too.
  GameObject* find(std::string_view path) const;
  GameObject* root() const;
  bool isChildOf(const GameObject& ancestor) const;

  // Bumped on every change of this transform; lets physics notice a teleport.
  uint64_t version() const { return version_; }
  // Sets the world pose without counting as a change (physics writing back its result).
  void syncFromPhysics(const Vec3& p, const Quat& q);

  // One watcher per object; null takes it off. The world reports watchers below moved
  // objects (World::takeMovedWatchers).
  void setWatcher(TransformWatcher* watcher);
  TransformWatcher* watcher() const { return watcher_; }

 private:
  friend class World;
  friend class GameObject;
  void refreshWorld() const;
  void invalidate();
  void changed();
  void noteMoved();
  void addWatched(int64_t delta);
  Vec3 localPositionFor(const Vec3& world) const;
  Quat localRotationFor(const Quat& world) const;

  GameObject& owner_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  uint64_t version_ = 0;

  mutable Vec3 worldPosition_{0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
  mutable Mat4 worldMatrix_{1};
  mutable bool worldDirty_ = true;
  mutable bool matrixDirty_ = true;

  TransformWatcher* watcher_ = nullptr;
  uint32_t watchedBelow_ = 0;  // watchers on this object and its descendants
  uint32_t movedMark_ = 0;     // the world's move round in which this was last listed
  uint32_t visitMark_ = 0;
};

}  // namespace tv

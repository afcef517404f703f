#pragma once

#include <cstdint>

namespace tv {

class GameObject;

// A reference to a scene object that reads empty once the object has been destroyed
// (at the end of the frame of its destruction) or its world has gone. Behaviours keep
// these across frames instead of pointers; a null read is their cue to look again.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  ObjectHandle(const GameObject* object);  // NOLINT: handles are made from objects freely

  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectHandle& o) const {
    return world_ == o.world_ && index_ == o.index_ && generation_ == o.generation_;
  }
  bool empty() const { return generation_ == 0; }
  void reset() { *this = ObjectHandle(); }

 private:
  friend class World;
  ObjectHandle(uint32_t world, uint32_t index, uint32_t generation)
      : world_(world), index_(index), generation_(generation) {}
  uint32_t world_ = 0;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace tv

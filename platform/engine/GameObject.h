#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace tv {

class Component;
class World;

// `component` as a T, or null; what dynamic_cast gives, remembered per class (Registry.h).
template <typename T>
T* componentAs(Component* component);

// A named, tagged node of the scene tree. Objects are owned by their world and made
// through it; behaviours refer to them by ObjectHandle across frames.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  ObjectHandle handle() const;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Destroyed during this frame: still readable, gone at its end.
  bool isDestroying() const { return destroying_; }
  bool keepAlive() const { return keepAlive_; }
  // Path of names from the scene root, joined by '/'.
  std::string path() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* getComponent(std::string_view typeName) const;

  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* child : transform_.children())
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->transform_.parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  // Attaches a new component. Outside of a content load it wakes at once when the
  // object is active.
  template <typename T, typename... Args>
  T& addComponent(Args&&... args);
  Component& addComponent(std::unique_ptr<Component> component);

 private:
  friend class World;
  friend class Transform;
  friend class ObjectHandle;
  void parentChanged();
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(c.get())) out.push_back(t);
    for (GameObject* child : transform_.children())
      child->collectInChildren<T>(out, includeInactive);
  }

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool keepAlive_ = false;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tv

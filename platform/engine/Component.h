#pragma once

#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace tv {

class Collider;
struct Collision;
struct ComponentType;
class World;

// Base of every behaviour. The hooks below are called by the world's loop; a class
// that does not override FixedUpdate, Update or LateUpdate is never visited for them.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, delivered after the physics step to the components of both objects.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  World& world() const { return owner_->world(); }
  const ComponentType& type() const { return *type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
  bool awoken() const { return awoken_; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool dead_ = false;
};

// A reference to a component that reads empty once its object is gone.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component)  // NOLINT: refs are made from components freely
      : owner_(component ? &component->gameObject() : nullptr), ptr_(component) {}
  T* get() const { return owner_.get() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* object() const { return owner_.get(); }
  void reset() { *this = Ref(); }

 private:
  ObjectHandle owner_;
  T* ptr_ = nullptr;
};

}  // namespace tv

// GameObject::addComponent<T> needs the registry; every user of components gets it.
#include "platform/engine/Registry.h"  // IWYU pragma: export

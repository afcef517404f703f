/*
 * Implements scene objects, the handles that refer to them and the enabling of components.
 * Anything that touches the wider scene goes through the world: activation, reparenting, attaching
 * components and resolving handles. A handle stores ids rather than a pointer, so it is looked up
 * again on each use.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

ObjectHandle GameObject::handle() const {
  return ObjectHandle(this);
}

void GameObject::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  transform_.noteMoved();  // physics files colliders by layer
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GameObject* parent = transform_.parent();
  // A root object has no parent to hold it back, so its parent state counts as active.
  world_.refreshActive(*this, parent ? parent->activeInHierarchy() : true);
}

void GameObject::parentChanged() {
  world_.reparented(*this);
}

std::string GameObject::path() const {
  // Sized once and filled in place: sound cues and logs ask for paths every step.
  size_t length = name_.size();
  for (const GameObject* o = transform_.parent(); o; o = o->transform_.parent())
    length += o->name_.size() + 1;
  std::string p(length, '/');
  size_t end = length;
  // Fills from the end, since the walk goes from child to root. For "Canvas/Panel/Score" the
  // length is 18: Score lands at 13, Panel at 7 and Canvas at 0.
  for (const GameObject* o = this; o; o = o->transform_.parent()) {
    end -= o->name_.size();
    std::copy(o->name_.begin(), o->name_.end(), p.begin() + static_cast<std::ptrdiff_t>(end));
    if (end > 0) --end;  // the separator already in place
  }
  return p;
}

Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  // The reference is taken before the move; afterwards the unique_ptr here is empty.
  Component& ref = *component;
  world_.attach(*this, std::move(component));
  return ref;
}

ObjectHandle::ObjectHandle(const GameObject* object) {
  if (!object) return;
  world_ = object->world().id();
  index_ = object->slot_;
  generation_ = object->generation_;
}

GameObject* ObjectHandle::get() const {
  // Generation 0 marks an empty handle, the state left when it is built from null.
  if (generation_ == 0) return nullptr;
  World* w = World::byId(world_);
  return w ? w->objectAt(index_, generation_) : nullptr;
}

const std::string& Component::typeName() const {
  return type_->name;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored even when no hook may run: before Awake, under an inactive object, or once
  // dead.
  if (!awoken_ || !owner_->activeInHierarchy() || dead_) return;
  World& w = owner_->world();
  if (enabled) {
    // OnEnable runs before Start is queued. Both hooks go through the world's guard, which is
    // given the hook's name.
    w.guard(*this, "OnEnable", [this] { OnEnable(); });
    w.queueStart(*this);
  } else {
    w.guard(*this, "OnDisable", [this] { OnDisable(); });
  }
}

}  // namespace tv

#pragma once

// Every component class declares here, once, its fields (read from content, written to
// the dump) and the operations that buttons, list events and scripts may call.
//
//   TV_COMPONENT(MissionGUI) {
//     t.field("Count", &MissionGUI::Count);
//     t.method("StartMission", &MissionGUI::StartMission);
//   }

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/CodecFwd.h"
#include "platform/engine/Component.h"

namespace tv {

using json = nlohmann::json;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const json&, LoadContext&, const std::string& pointer)> read;
  std::function<json(const Component&)> write;
};

struct MethodInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract or code-only types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  bool hasFixedUpdate = false;
  bool hasUpdate = false;
  bool hasLateUpdate = false;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;

  // Whether this class converts to each class asked about so far (componentAs).
  mutable std::vector<std::pair<const std::type_info*, bool>> conversions;
};

// Look-ups by class run many times a frame; a dynamic_cast per component tried costs a
// walk of the class hierarchy, so its answer is kept per pair of classes.
template <typename T>
T* componentAs(Component* component) {
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else {
    auto& known = component->type().conversions;
    const std::type_info* asked = &typeid(T);
    for (const auto& [info, converts] : known) {
      if (info != asked) continue;
      if (!converts) return nullptr;
      if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
      else
        return dynamic_cast<T*>(component);  // a side base, as PointerHandler is
    }
    T* t = dynamic_cast<T*>(component);
    known.emplace_back(asked, t != nullptr);
    return t;
  }
}

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <typename V>
  TypeBuilder& field(std::string name, V T::*member) {
    type_.fields.push_back(FieldInfo{
        std::move(name),
        [member](Component& c, const json& j, LoadContext& ctx, const std::string& ptr) {
          Codec<V>::read(j, static_cast<T&>(c).*member, ctx, ptr);
        },
        [member](const Component& c) { return Codec<V>::write(static_cast<const T&>(c).*member); }});
    return *this;
  }

  TypeBuilder& method(std::string name, void (T::*fn)()) {
    type_.methods.push_back({std::move(name), false, [fn](Component& c, int) {
                               (static_cast<T&>(c).*fn)();
                             }});
    return *this;
  }
  TypeBuilder& method(std::string name, void (T::*fn)(int)) {
    type_.methods.push_back({std::move(name), true, [fn](Component& c, int arg) {
                               (static_cast<T&>(c).*fn)(arg);
                             }});
    return *this;
  }

  // Fields and operations declared by an engine base class (Collider for BoxCollider).
  template <typename Base>
  TypeBuilder& inherit(void (*describe)(TypeBuilder<Base>&)) {
    TypeBuilder<Base> base(type_);
    describe(base);
    return *this;
  }

 private:
  ComponentType& type_;
};

class Registry {
 public:
  static Registry& instance();

  template <typename T>
  bool add(std::string name, void (*describe)(TypeBuilder<T>&)) {
    auto type = std::make_unique<ComponentType>();
    type->name = std::move(name);
    type->type = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    fillHooks<T>(*type);
    TypeBuilder<T> builder(*type);
    if (describe) describe(builder);
    insert(std::move(type));
    return true;
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  // Registered types, or an unnamed entry made on first use for code-only test types.
  template <typename T>
  const ComponentType& typeOf() {
    if (const ComponentType* t = find(std::type_index(typeid(T)))) return *t;
    add<T>(typeid(T).name(), nullptr);
    return *find(std::type_index(typeid(T)));
  }
  std::vector<const ComponentType*> all() const;

 private:
  template <typename T>
  static void fillHooks(ComponentType& type) {
    type.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    type.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    type.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }
  void insert(std::unique_ptr<ComponentType> type);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byType_;
};

template <typename T, typename... Args>
T& GameObject::addComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  component->type_ = &Registry::instance().typeOf<T>();
  addComponent(std::move(component));
  return ref;
}

}  // namespace tv

#define TV_COMPONENT_CONCAT2(a, b) a##b
#define TV_COMPONENT_CONCAT(a, b) TV_COMPONENT_CONCAT2(a, b)

// Registers a component class under its own name; the braces that follow declare its
// fields and operations through `t`.
#define TV_COMPONENT(Class) TV_COMPONENT_NAMED(Class, #Class)
#define TV_COMPONENT_NAMED(Class, Name)                                                     \
  static void TV_COMPONENT_CONCAT(tvDescribe_, Class)(::tv::TypeBuilder<Class> & t);        \
  [[maybe_unused]] static const bool TV_COMPONENT_CONCAT(tvRegistered_, Class) =            \
      ::tv::Registry::instance().add<Class>(Name, &TV_COMPONENT_CONCAT(tvDescribe_, Class)); \
  static void TV_COMPONENT_CONCAT(tvDescribe_, Class)([[maybe_unused]] ::tv::TypeBuilder<Class> & t)

// Field codecs are needed wherever TV_COMPONENT is used.
#include "platform/engine/Codec.h"  // IWYU pragma: export

/*
 * Looks up component classes by name or by C++ type, and their fields and methods by name. byName_
 * owns the entries and byType_ only points at them.
 */
#include "platform/engine/Registry.h"

namespace tv {

const FieldInfo* ComponentType::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

Registry& Registry::instance() {
  // Built on first use, so static initializers from TV_COMPONENT can register in whatever order
  // they run.
  static Registry registry;
  return registry;
}

void Registry::insert(std::unique_ptr<ComponentType> type) {
  // The plain pointer is taken while type still owns the entry.
  byType_[type->type] = type.get();
  byName_[type->name] = std::move(type);
}

const ComponentType* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> Registry::all() const {
  std::vector<const ComponentType*> out;
  for (const auto& [name, type] : byName_) out.push_back(type.get());
  return out;
}

}  // namespace tv

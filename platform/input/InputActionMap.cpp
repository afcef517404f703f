/*
 * Finds actions by name within one map and switches the map's actions on or off together. The map
 * keeps no enabled flag of its own: enabled() asks the actions, so one action enabled by itself
 * makes the whole map count as enabled.
 */
#include "platform/input/InputActionMap.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/ContentError.h"
#include "platform/input/InputActionAsset.h"

namespace tv {

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : asset_(&asset), name_(std::move(name)), id_(std::move(id)) {}

InputActionMap::~InputActionMap() = default;

InputAction* InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
  // The match is exact, case included; if names repeat, the first in order wins.
  for (InputAction* a : actionViews_)
    if (a->name() == name) return a;
  if (throwIfNotFound)
    throw ContentError(fmt::format("input action asset '{}': action map '{}' has no action '{}'",
                                   asset_->name(), name_, name));
  return nullptr;
}

void InputActionMap::Enable() {
  for (InputAction* a : actionViews_) a->Enable();
}

void InputActionMap::Disable() {
  for (InputAction* a : actionViews_) a->Disable();
}

bool InputActionMap::enabled() const {
  return std::any_of(actionViews_.begin(), actionViews_.end(),
                     [](const InputAction* a) { return a->enabled(); });
}

}  // namespace tv

/*
 * Owns one input action asset, built from JSON in the constructor, and passes settings and
 * iteration through to it. These calls go through asset(), which throws once asset_ is empty,
 * whereas Contains, Enable and Disable test asset_ themselves and stay quiet. Derived wrappers
 * swap their callback receivers through rewire.
 */
#include "skater/PlayerInputWrapper.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace tv {

PlayerInputWrapper::PlayerInputWrapper(World& world, std::string_view assetJson,
                                       std::string_view name)
    : asset_(InputActionAsset::FromJson(world.system<InputSystem>(), assetJson, std::string(name))),
      name_(name) {}

PlayerInputWrapper::~PlayerInputWrapper() = default;

void PlayerInputWrapper::disposed() const {
  throw std::logic_error(std::string(name_) + " was disposed");
}

InputActionAsset& PlayerInputWrapper::asset() const {
  return live(asset_.get());
}

std::optional<std::string> PlayerInputWrapper::bindingMask() const {
  return asset().bindingMask();
}

void PlayerInputWrapper::setBindingMask(std::optional<std::string> mask) {
  asset().setBindingMask(std::move(mask));
}

std::optional<std::vector<std::string>> PlayerInputWrapper::devices() const {
  return asset().devices();
}

void PlayerInputWrapper::setDevices(std::optional<std::vector<std::string>> layouts) {
  asset().setDevices(std::move(layouts));
}

const std::vector<InputControlScheme>& PlayerInputWrapper::controlSchemes() const {
  return asset().controlSchemes();
}

// An empty asset_ gives false here instead of the throw that the settings calls make.
bool PlayerInputWrapper::Contains(const InputAction& action) const {
  return asset_ && asset_->Contains(action);
}

// Throws on a disposed wrapper, so a range-for over one fails before its first step.
std::vector<InputAction*>::const_iterator PlayerInputWrapper::begin() const {
  return asset().actions().begin();
}

std::vector<InputAction*>::const_iterator PlayerInputWrapper::end() const {
  return asset().actions().end();
}

void PlayerInputWrapper::Enable() {
  if (asset_) asset_->Enable();
}

void PlayerInputWrapper::Disable() {
  if (asset_) asset_->Disable();
}

// The pointers serve only as keys for the handlers. Removal comes first so that passing the same
// pointer twice replaces its handler; the other way round, the one just added would be taken off
// again.
void PlayerInputWrapper::rewire(InputAction& action, const void* previous, const void* next,
                                const InputAction::Event::Handler& handler) {
  if (previous) {
    action.started.remove(previous);
    action.performed.remove(previous);
    action.canceled.remove(previous);
  }
  if (next) {
    action.started.add(next, handler);
    action.performed.add(next, handler);
    action.canceled.add(next, handler);
  }
}

}  // namespace tv

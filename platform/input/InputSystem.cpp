/*
 * Keeps the list of enabled actions and updates them from the raw devices once per frame, all with
 * the same time value. Actions and assets enter and leave the lists through the private methods,
 * which store plain pointers and own nothing; only the prototypes are owned here.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/ContentError.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/World.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"

namespace tv {

InputSystem::InputSystem(World& world) : EngineSystem(world) {}

InputSystem::~InputSystem() {
  // Assets may outlive the world (a wrapper held outside any object); they go quiet.
  for (InputActionAsset* asset : assets_) asset->system_ = nullptr;
  for (InputAction* action : enabled_) action->phase_ = InputAction::Phase::Disabled;
}

const InputActionAsset& InputSystem::prototype(std::string_view text, const std::string& origin) {
  // The text alone is the key, so the same text under another origin returns the first asset;
  // origin serves error messages. Entries are not removed, so the reference holds as long as this
  // system.
  if (auto it = prototypes_.find(text); it != prototypes_.end()) return *it->second;
  JsonText::Result read = JsonText::parse(text, /*allowComments=*/false);
  if (!read.ok()) throw ContentError(fmt::format("{}: {}", origin, read.error));
  auto asset = InputActionAsset::FromDocument(*this, read.doc, origin);
  return *prototypes_.emplace(std::string(text), std::move(asset)).first->second;
}

void InputSystem::beginFrame() {
  const InputDevices& raw = devices();
  const double time = now();
  // Callbacks may enable or disable actions, so walk a copy and skip those that left.
  walking_ = enabled_;
  // The pointer is looked up before it is used, so an action that left during an earlier callback
  // is not touched. One enabled during the walk is missing from the copy and waits for the next
  // frame.
  for (InputAction* action : walking_)
    if (std::find(enabled_.begin(), enabled_.end(), action) != enabled_.end())
      action->update(raw, time);
}

const InputDevices& InputSystem::devices() const {
  return world().input();
}

void InputSystem::attach(InputActionAsset& asset) {
  assets_.push_back(&asset);
}

void InputSystem::detach(InputActionAsset& asset) {
  std::erase(assets_, &asset);
}

void InputSystem::enable(InputAction& action) {
  // Enabling twice must not list an action twice, or it would update twice a frame.
  if (std::find(enabled_.begin(), enabled_.end(), &action) == enabled_.end())
    enabled_.push_back(&action);
}

void InputSystem::disable(InputAction& action) {
  std::erase(enabled_, &action);
}

Log& InputSystem::log() const {
  return world().log();
}

double InputSystem::now() const {
  return world().time().unscaledTime;
}

}  // namespace tv

#include "skater/PlayerController.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace tv {

namespace {

[[noreturn]] void disposed() {
  throw std::logic_error("PlayerController was disposed");
}

}  // namespace

const std::string_view PlayerController::kAssetJson = R"json({
    "name": "PlayerController",
    "maps": [
        {
            "name": "Player",
            "id": "f7114ce0-8fff-47e5-aeab-29a179466aa7",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "dc82ceed-9957-4adc-8eba-d1b6b0c9a7a4",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": ""
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "6d8ac162-d699-4ced-ade8-434c1f8425a6",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "2D Vector",
                    "id": "b3084394-9314-42cd-af0a-cad8ba970f96",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "f8072a33-80cb-4093-bd08-1bec82622801",
                    "path": "<Keyboard>/upArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "ce723dc9-d35a-46d4-83a3-d288df96e697",
                    "path": "<Keyboard>/downArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "f57bf97b-a781-40cb-8594-b223d03111f9",
                    "path": "<Keyboard>/leftArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "3c346968-0bd1-4904-a97f-99135423ecdb",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

PlayerController::PlayerController(World& world)
    : asset_(
          InputActionAsset::FromJson(world.system<InputSystem>(), kAssetJson, "PlayerController")) {
  m_Player = asset_->FindActionMap("Player", true);
  m_Player_Move = m_Player->FindAction("Move", true);
}

PlayerController::~PlayerController() {
  Dispose();
}

InputActionAsset& PlayerController::asset() const {
  if (!asset_) disposed();
  return *asset_;
}

void PlayerController::Dispose() {
  m_PlayerActionsCallbackInterface = nullptr;
  m_Player = nullptr;
  m_Player_Move = nullptr;
  asset_.reset();
}

std::optional<std::string> PlayerController::bindingMask() const {
  return asset().bindingMask();
}

void PlayerController::setBindingMask(std::optional<std::string> mask) {
  asset().setBindingMask(std::move(mask));
}

std::optional<std::vector<std::string>> PlayerController::devices() const {
  return asset().devices();
}

void PlayerController::setDevices(std::optional<std::vector<std::string>> layouts) {
  asset().setDevices(std::move(layouts));
}

const std::vector<InputControlScheme>& PlayerController::controlSchemes() const {
  return asset().controlSchemes();
}

bool PlayerController::Contains(const InputAction& action) const {
  return asset_ && asset_->Contains(action);
}

std::vector<InputAction*>::const_iterator PlayerController::begin() const {
  return asset().actions().begin();
}

std::vector<InputAction*>::const_iterator PlayerController::end() const {
  return asset().actions().end();
}

void PlayerController::Enable() {
  if (asset_) asset_->Enable();
}

void PlayerController::Disable() {
  if (asset_) asset_->Disable();
}

InputAction& PlayerController::PlayerActions::Move() const {
  if (!m_Wrapper->m_Player_Move) disposed();
  return *m_Wrapper->m_Player_Move;
}

InputActionMap& PlayerController::PlayerActions::Get() const {
  if (!m_Wrapper->m_Player) disposed();
  return *m_Wrapper->m_Player;
}

void PlayerController::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  PlayerController& w = *m_Wrapper;
  if (!w.m_Player) disposed();
  if (IPlayerActions* previous = w.m_PlayerActionsCallbackInterface) {
    w.m_Player_Move->started.remove(previous);
    w.m_Player_Move->performed.remove(previous);
    w.m_Player_Move->canceled.remove(previous);
  }
  w.m_PlayerActionsCallbackInterface = instance;
  if (instance) {
    auto move = [instance](const InputAction::CallbackContext& c) { instance->OnMove(c); };
    w.m_Player_Move->started.add(instance, move);
    w.m_Player_Move->performed.add(instance, move);
    w.m_Player_Move->canceled.add(instance, move);
  }
}

}  // namespace tv

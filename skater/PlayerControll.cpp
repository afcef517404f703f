#include "skater/PlayerControll.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace tv {

namespace {

[[noreturn]] void disposed() {
  throw std::logic_error("PlayerControll was disposed");
}

}  // namespace

const std::string_view PlayerControll::kAssetJson = R"json({
    "name": "PlayerControll",
    "maps": [
        {
            "name": "Player",
            "id": "bc951a3e-3be0-4124-8ecf-d941fb322085",
            "actions": [
                {
                    "name": "Move",
                    "type": "Value",
                    "id": "2211b9cf-16d2-42f5-b978-e45bcd105072",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": ""
                },
                {
                    "name": "Trick",
                    "type": "Value",
                    "id": "8591234e-c199-4395-9ed6-5fc5c0bc6236",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": ""
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "63956ab7-0060-42d6-8d84-6f319fc8db3d",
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
                    "id": "abe74173-8d6f-4cd3-85e6-c0e7f0f9758d",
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
                    "id": "de6c0e07-e3ca-4a88-a557-46855af4d00b",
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
                    "id": "637adde0-448b-4b61-b262-379c6819bd9a",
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
                    "id": "b45bdd67-ae3d-40f9-b8f5-2dcc6e4c4113",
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
                    "id": "ec7c66af-1f5d-4686-a215-8b0811c7ee1d",
                    "path": "<Keyboard>/rightArrow",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Move",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "",
                    "id": "3080649a-44ab-4f54-b37f-1d73c5e84c0b",
                    "path": "<Gamepad>/rightStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Trick",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

PlayerControll::PlayerControll(World& world)
    : asset_(
          InputActionAsset::FromJson(world.system<InputSystem>(), kAssetJson, "PlayerControll")) {
  m_Player = asset_->FindActionMap("Player", true);
  m_Player_Move = m_Player->FindAction("Move", true);
  m_Player_Trick = m_Player->FindAction("Trick", true);
}

PlayerControll::~PlayerControll() {
  Dispose();
}

InputActionAsset& PlayerControll::asset() const {
  if (!asset_) disposed();
  return *asset_;
}

void PlayerControll::Dispose() {
  m_PlayerActionsCallbackInterface = nullptr;
  m_Player = nullptr;
  m_Player_Move = nullptr;
  m_Player_Trick = nullptr;
  asset_.reset();
}

std::optional<std::string> PlayerControll::bindingMask() const {
  return asset().bindingMask();
}

void PlayerControll::setBindingMask(std::optional<std::string> mask) {
  asset().setBindingMask(std::move(mask));
}

std::optional<std::vector<std::string>> PlayerControll::devices() const {
  return asset().devices();
}

void PlayerControll::setDevices(std::optional<std::vector<std::string>> layouts) {
  asset().setDevices(std::move(layouts));
}

const std::vector<InputControlScheme>& PlayerControll::controlSchemes() const {
  return asset().controlSchemes();
}

bool PlayerControll::Contains(const InputAction& action) const {
  return asset_ && asset_->Contains(action);
}

std::vector<InputAction*>::const_iterator PlayerControll::begin() const {
  return asset().actions().begin();
}

std::vector<InputAction*>::const_iterator PlayerControll::end() const {
  return asset().actions().end();
}

void PlayerControll::Enable() {
  if (asset_) asset_->Enable();
}

void PlayerControll::Disable() {
  if (asset_) asset_->Disable();
}

InputAction& PlayerControll::PlayerActions::Move() const {
  if (!m_Wrapper->m_Player_Move) disposed();
  return *m_Wrapper->m_Player_Move;
}

InputAction& PlayerControll::PlayerActions::Trick() const {
  if (!m_Wrapper->m_Player_Trick) disposed();
  return *m_Wrapper->m_Player_Trick;
}

InputActionMap& PlayerControll::PlayerActions::Get() const {
  if (!m_Wrapper->m_Player) disposed();
  return *m_Wrapper->m_Player;
}

void PlayerControll::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  PlayerControll& w = *m_Wrapper;
  if (!w.m_Player) disposed();
  if (IPlayerActions* previous = w.m_PlayerActionsCallbackInterface) {
    w.m_Player_Move->started.remove(previous);
    w.m_Player_Move->performed.remove(previous);
    w.m_Player_Move->canceled.remove(previous);
    w.m_Player_Trick->started.remove(previous);
    w.m_Player_Trick->performed.remove(previous);
    w.m_Player_Trick->canceled.remove(previous);
  }
  w.m_PlayerActionsCallbackInterface = instance;
  if (instance) {
    auto move = [instance](const InputAction::CallbackContext& c) { instance->OnMove(c); };
    w.m_Player_Move->started.add(instance, move);
    w.m_Player_Move->performed.add(instance, move);
    w.m_Player_Move->canceled.add(instance, move);
    auto trick = [instance](const InputAction::CallbackContext& c) { instance->OnTrick(c); };
    w.m_Player_Trick->started.add(instance, trick);
    w.m_Player_Trick->performed.add(instance, trick);
    w.m_Player_Trick->canceled.add(instance, trick);
  }
}

}  // namespace tv

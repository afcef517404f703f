/*
 * Wraps an embedded input asset that has a single action, Move, in a map named "Player". The
 * constructor resolves the map and the action to raw pointers, and the PlayerActions view reads
 * them through live on each access. SetCallbacks swaps the one receiver that hears about Move, and
 * Dispose drops the pointers along with the asset that owns their targets.
 */
#include "skater/PlayerController.h"

#include <utility>

namespace tv {

// The names "Player" and "Move" must match the constructor's lookups, and each binding refers to
// its action by name too. Move reads the left stick or the arrow keys; the four arrow entries are
// parts of the "2D Vector" composite listed just before them and need to stay in that place.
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
    : PlayerInputWrapper(world, kAssetJson, "PlayerController") {
  // With true, a missing map or action raises an error instead of returning null, so the next line
  // may use m_Player untested.
  m_Player = asset_->FindActionMap("Player", true);
  m_Player_Move = m_Player->FindAction("Move", true);
}

// Clears the borrowed pointers first, as they would dangle after the asset is destroyed. The
// receiver is not owned and is left undeleted.
void PlayerController::Dispose() {
  m_PlayerActionsCallbackInterface = nullptr;
  m_Player = nullptr;
  m_Player_Move = nullptr;
  asset_.reset();
}

InputAction& PlayerController::PlayerActions::Move() const {
  return m_Wrapper->live(m_Wrapper->m_Player_Move);
}

InputActionMap& PlayerController::PlayerActions::Get() const {
  return m_Wrapper->live(m_Wrapper->m_Player);
}

// Null removes the receiver. A non-null one is held by raw pointer, so it must stay alive until it
// is replaced or cleared.
void PlayerController::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  PlayerController& w = *m_Wrapper;
  // Checks the map before the stored receiver changes; m_Player_Move is set and cleared along with
  // it, which covers the dereference below.
  w.live(w.m_Player);
  IPlayerActions* previous = std::exchange(w.m_PlayerActionsCallbackInterface, instance);
  rewire(*w.m_Player_Move, previous, instance,
         [instance](const InputAction::CallbackContext& c) { instance->OnMove(c); });
}

}  // namespace tv

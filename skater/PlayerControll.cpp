/*
 * Builds the rider's two-stick input from an embedded JSON asset and hands its actions out through
 * the PlayerActions view. The constructor looks up the map and both actions once and keeps raw
 * pointers to them. The view's accessors pass those pointers through live on every use, so they
 * follow the wrapper's current state. SetCallbacks routes both actions to one receiver, replacing
 * the one before. Dispose clears the pointers together with the asset, so references obtained
 * earlier must not be used after it.
 */
#include "skater/PlayerControll.h"

#include <utility>

namespace tv {

// The map, its actions and its bindings are tied together by name: the constructor asks for
// "Player", "Move" and "Trick", and each binding names its action, so a rename has to be made in
// all of those places. Move is driven by the left stick or the arrow keys, Trick by the right
// stick or W, A, S and D. Each "2D Vector" entry is a composite that turns the four key entries
// after it into one Vector2. A key entry does not name its composite, so keep the up, down, left
// and right parts directly behind it.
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
                },
                {
                    "name": "2D Vector",
                    "id": "630f8fea-f232-4914-88a6-b1a2af035d3b",
                    "path": "2DVector",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Trick",
                    "isComposite": true,
                    "isPartOfComposite": false
                },
                {
                    "name": "up",
                    "id": "784d7bb3-864a-4558-8fd2-c0eb93b2e2ee",
                    "path": "<Keyboard>/w",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Trick",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "down",
                    "id": "eb5c4f23-1cfd-4fa5-a732-f0ff5813c82b",
                    "path": "<Keyboard>/s",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Trick",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "left",
                    "id": "605aac2c-e410-4e16-8178-3d966005eb32",
                    "path": "<Keyboard>/a",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Trick",
                    "isComposite": false,
                    "isPartOfComposite": true
                },
                {
                    "name": "right",
                    "id": "fdc0e13b-89c4-4d2e-a168-a4f59112cdda",
                    "path": "<Keyboard>/d",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Trick",
                    "isComposite": false,
                    "isPartOfComposite": true
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

// asset_ has to be filled before the body runs, since the lookups start from it.
PlayerControll::PlayerControll(World& world)
    : PlayerInputWrapper(world, kAssetJson, "PlayerControll") {
  // The map comes first because both actions are searched within it. Passing true makes a missing
  // name an error, which is why m_Player can be dereferenced on the next line without a null test.
  m_Player = asset_->FindActionMap("Player", true);
  m_Player_Move = m_Player->FindAction("Move", true);
  m_Player_Trick = m_Player->FindAction("Trick", true);
}

// The map and action pointers refer to objects inside the asset and would dangle once it is gone,
// so they are cleared before the reset. The callback receiver is only forgotten, not deleted, as
// it belongs to the caller. A second call finds everything null already and changes nothing.
void PlayerControll::Dispose() {
  m_PlayerActionsCallbackInterface = nullptr;
  m_Player = nullptr;
  m_Player_Move = nullptr;
  m_Player_Trick = nullptr;
  asset_.reset();
}

// Returns a reference into the asset, valid only until Dispose, so fetch it again rather than
// storing it.
InputAction& PlayerControll::PlayerActions::Move() const {
  return m_Wrapper->live(m_Wrapper->m_Player_Move);
}

InputAction& PlayerControll::PlayerActions::Trick() const {
  return m_Wrapper->live(m_Wrapper->m_Player_Trick);
}

// Enable, Disable, enabled and the conversion to InputActionMap all come through here, so they
// share this one check of the map pointer.
InputActionMap& PlayerControll::PlayerActions::Get() const {
  return m_Wrapper->live(m_Wrapper->m_Player);
}

// Makes instance the receiver for both actions. Only the raw pointer is kept, here and in the
// lambdas, so the receiver must outlive its registration; pass null before destroying it.
void PlayerControll::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  PlayerControll& w = *m_Wrapper;
  // Called for its check alone, before any state changes. The map and action pointers are set and
  // cleared together, so a usable map also vouches for the two action pointers dereferenced below.
  w.live(w.m_Player);
  // Stores the new receiver and yields the old one in a single step; rewire needs both, to detach
  // one and attach the other.
  IPlayerActions* previous = std::exchange(w.m_PlayerActionsCallbackInterface, instance);
  rewire(*w.m_Player_Move, previous, instance,
         [instance](const InputAction::CallbackContext& c) { instance->OnMove(c); });
  // Trick must be handed the same pair as Move, or the two actions would end up reporting to
  // different receivers.
  rewire(*w.m_Player_Trick, previous, instance,
         [instance](const InputAction::CallbackContext& c) { instance->OnTrick(c); });
}

}  // namespace tv

#pragma once

#include <string_view>

#include "skater/PlayerInputWrapper.h"

namespace tv {

// The rider's input actions, map "Player" with "Move", from the asset text below
// (the same text as content/input/PlayerController.json). Each owner makes its own instance; the
// actions update on the world's input system while enabled.
class PlayerController : public PlayerInputWrapper {
 public:
  static const std::string_view kAssetJson;

  // Throws ContentError when the map or an action is missing.
  explicit PlayerController(World& world);

  struct IPlayerActions {
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const InputAction::CallbackContext& context) = 0;
  };

  // A light view of the map "Player".
  struct PlayerActions {
    PlayerController* m_Wrapper;

    explicit PlayerActions(PlayerController* wrapper) : m_Wrapper(wrapper) {}
    InputAction& Move() const;
    InputActionMap& Get() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }
    operator InputActionMap&() const { return Get(); }  // NOLINT: the view stands for its map
    // Swaps the receiver of the started, performed and canceled callbacks; null clears.
    void SetCallbacks(IPlayerActions* instance) const;
  };
  PlayerActions Player() { return PlayerActions(this); }

  // Destroys the asset; the wrapper is inert afterwards.
  void Dispose();

 private:
  InputActionMap* m_Player = nullptr;
  IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
  InputAction* m_Player_Move = nullptr;
};

}  // namespace tv

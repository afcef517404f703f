#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActionAsset.h"

namespace tv {

class World;

// The rider's input actions, map "Player" with "Move" and "Trick", from the asset text below
// (the same text as content/input/PlayerControll.json). Each owner makes its own instance; the
// actions update on the world's input system while enabled.
class PlayerControll {
 public:
  static const std::string_view kAssetJson;

  // Throws ContentError when the map or an action is missing.
  explicit PlayerControll(World& world);
  ~PlayerControll();
  PlayerControll(const PlayerControll&) = delete;
  PlayerControll& operator=(const PlayerControll&) = delete;

  struct IPlayerActions {
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const InputAction::CallbackContext& context) = 0;
    virtual void OnTrick(const InputAction::CallbackContext& context) = 0;
  };

  // A light view of the map "Player".
  struct PlayerActions {
    PlayerControll* m_Wrapper;

    explicit PlayerActions(PlayerControll* wrapper) : m_Wrapper(wrapper) {}
    InputAction& Move() const;
    InputAction& Trick() const;
    InputActionMap& Get() const;
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }
    operator InputActionMap&() const { return Get(); }  // NOLINT: the view stands for its map
    // Swaps the receiver of the started, performed and canceled callbacks; null clears.
    void SetCallbacks(IPlayerActions* instance) const;
  };
  PlayerActions Player() { return PlayerActions(this); }

  // Throws std::logic_error once disposed.
  InputActionAsset& asset() const;
  // Destroys the asset; the wrapper is inert afterwards.
  void Dispose();

  std::optional<std::string> bindingMask() const;
  void setBindingMask(std::optional<std::string> mask);
  std::optional<std::vector<std::string>> devices() const;
  void setDevices(std::optional<std::vector<std::string>> layouts);
  const std::vector<InputControlScheme>& controlSchemes() const;

  bool Contains(const InputAction& action) const;
  std::vector<InputAction*>::const_iterator begin() const;
  std::vector<InputAction*>::const_iterator end() const;

  void Enable();
  void Disable();

 private:
  std::unique_ptr<InputActionAsset> asset_;
  InputActionMap* m_Player = nullptr;
  IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
  InputAction* m_Player_Move = nullptr;
  InputAction* m_Player_Trick = nullptr;
};

}  // namespace tv

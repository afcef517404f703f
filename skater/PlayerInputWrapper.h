#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActionAsset.h"

namespace tv {

class World;

// What every input-action wrapper does the same way: it owns the asset read from its
// embedded text and forwards the asset's settings. The wrappers themselves only add their
// map and actions, which differ per asset.
class PlayerInputWrapper {
 public:
  PlayerInputWrapper(const PlayerInputWrapper&) = delete;
  PlayerInputWrapper& operator=(const PlayerInputWrapper&) = delete;

  // Throws std::logic_error once disposed.
  InputActionAsset& asset() const;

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

 protected:
  // `name` names both the asset and the wrapper in errors; it must outlive the wrapper.
  PlayerInputWrapper(World& world, std::string_view assetJson, std::string_view name);
  ~PlayerInputWrapper();

  [[noreturn]] void disposed() const;
  template <typename T>
  T& live(T* p) const {
    if (!p) disposed();
    return *p;
  }
  // Takes what `previous` added off the started, performed and canceled events of `action`,
  // then, when `next` is set, adds `handler` to them under `next`.
  static void rewire(InputAction& action, const void* previous, const void* next,
                     const InputAction::Event::Handler& handler);

  std::unique_ptr<InputActionAsset> asset_;

 private:
  std::string_view name_;
};

}  // namespace tv

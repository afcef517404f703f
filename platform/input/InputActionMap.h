#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputBinding.h"

namespace tv {

class InputActionAsset;

// A named set of actions and the bindings that feed them.
class InputActionMap {
 public:
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;
  ~InputActionMap();

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionAsset& asset() const { return *asset_; }
  const std::vector<InputAction*>& actions() const { return actionViews_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }

  // Null when absent, unless `throwIfNotFound` (then ContentError naming the map).
  InputAction* FindAction(std::string_view name, bool throwIfNotFound = false) const;

  void Enable();
  void Disable();
  // True while any of its actions is enabled.
  bool enabled() const;

 private:
  friend class InputActionAsset;
  InputActionMap(InputActionAsset& asset, std::string name, std::string id);

  InputActionAsset* asset_;
  std::string name_, id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<InputAction*> actionViews_;
  std::vector<InputBinding> bindings_;
};

}  // namespace tv

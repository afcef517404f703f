#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputActionMap.h"
#include "platform/input/InputBinding.h"

namespace tv {

class InputSystem;
class World;

// An input-action asset read from its JSON text:
//   {"name", "maps": [{"name", "id", "actions": [{"name", "type", "id",
//    "expectedControlType", "processors", "interactions"}], "bindings": [{"name", "id",
//    "path", "interactions", "processors", "groups", "action", "isComposite",
//    "isPartOfComposite"}]}], "controlSchemes": [...]}
// Its actions are updated by the world's InputSystem while enabled.
class InputActionAsset {
 public:
  // Throws ContentError naming `origin`, the place in the text and the problem.
  static std::unique_ptr<InputActionAsset> FromJson(InputSystem& system, std::string_view text,
                                                    const std::string& origin = "<text>");
  static std::unique_ptr<InputActionAsset> FromDocument(InputSystem& system,
                                                        const nlohmann::json& document,
                                                        const std::string& origin);
  // content/input/NAME.json, on the world's input system.
  static std::unique_ptr<InputActionAsset> Load(World& world, std::string_view name);

  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;
  ~InputActionAsset();

  // The asset as JSON text, keys in the order of the format above.
  std::string ToJson() const;

  const std::string& name() const { return name_; }
  const std::vector<InputActionMap*>& actionMaps() const { return mapViews_; }
  const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
  // Every action of every map, in order.
  const std::vector<InputAction*>& actions() const { return actionViews_; }
  bool Contains(const InputAction& action) const;

  // Null when absent, unless `throwIfNotFound` (then ContentError naming the asset).
  InputActionMap* FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
  // "Map/Action", or an action name searched in every map.
  InputAction* FindAction(std::string_view path, bool throwIfNotFound = false) const;

  void Enable();
  void Disable();
  bool enabled() const;

  // Only bindings in this group take part while set (a binding's groups are split at ';').
  const std::optional<std::string>& bindingMask() const { return bindingMask_; }
  void setBindingMask(std::optional<std::string> mask) { bindingMask_ = std::move(mask); }
  // Only bindings of these device layouts ("Gamepad", "Keyboard"...) take part while set.
  const std::optional<std::vector<std::string>>& devices() const { return devices_; }
  void setDevices(std::optional<std::vector<std::string>> layouts) {
    devices_ = std::move(layouts);
  }

  // Null once the world's input system has gone.
  InputSystem* system() const { return system_; }

 private:
  friend class InputSystem;
  explicit InputActionAsset(InputSystem& system);
  void parse(const nlohmann::json& document, const std::string& origin);
  // A fresh asset like this one on `system`: no action enabled, no callbacks.
  std::unique_ptr<InputActionAsset> copyOn(InputSystem& system) const;

  InputSystem* system_;
  std::string name_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<InputActionMap*> mapViews_;
  std::vector<InputAction*> actionViews_;
  std::vector<InputControlScheme> controlSchemes_;
  std::optional<std::string> bindingMask_;
  std::optional<std::vector<std::string>> devices_;
};

}  // namespace tv

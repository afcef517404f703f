#pragma once

#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/InputDevices.h"

namespace tv {

class InputAction;
class InputActionAsset;
class Log;

// Updates every enabled action from the world's raw devices at the start of each frame,
// before any component runs, and fires the actions' callbacks there.
class InputSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 10;

  explicit InputSystem(World& world);
  ~InputSystem() override;

  void beginFrame() override;

  const InputDevices& devices() const;
  size_t enabledActionCount() const { return enabled_.size(); }

 private:
  friend class InputAction;
  friend class InputActionAsset;

  void attach(InputActionAsset& asset);
  void detach(InputActionAsset& asset);
  void enable(InputAction& action);
  void disable(InputAction& action);
  Log& log() const;
  double now() const;

  std::vector<InputActionAsset*> assets_;
  std::vector<InputAction*> enabled_;
  std::vector<InputAction*> walking_;  // beginFrame's copy of enabled_, kept for its capacity
};

}  // namespace tv

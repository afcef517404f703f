#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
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

  // The asset a text reads as, read and checked once per world: a rider builds its
  // wrappers from the same built-in text each time one wakes, and copying a checked asset
  // costs a small part of reading one. Throws ContentError naming `origin` for text that is
  // not a valid asset (and keeps nothing for it).
  const InputActionAsset& prototype(std::string_view text, const std::string& origin);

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
  // Never enabled; after assets_ so they go before the list they are on.
  std::map<std::string, std::unique_ptr<InputActionAsset>, std::less<>> prototypes_;
};

}  // namespace tv

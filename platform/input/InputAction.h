#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/InputDevices.h"
#include "platform/engine/Math.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputControl.h"

namespace tv {

class InputActionAsset;
class InputActionMap;
class Log;

// One action of an action map: a value read from its bindings once a frame while it is
// enabled, and three callback lists. Of several bindings the most actuated one wins.
//
// "Value" actions: started then performed when the value leaves zero, performed on every
// change, canceled when it returns to zero. "Button": started and performed once per
// press (performed at half actuation), canceled on release. "PassThrough": performed on
// every change, zero included. A disabled action reads zero; disabling an actuated one
// cancels it first.
class InputAction {
 public:
  enum class Phase { Disabled, Waiting, Started, Performed, Canceled };

  struct CallbackContext {
    InputAction* action = nullptr;
    Phase phase = Phase::Disabled;
    Vec2 value{0};
    double time = 0;  // unscaled seconds of the frame

    bool started() const { return phase == Phase::Started; }
    bool performed() const { return phase == Phase::Performed; }
    bool canceled() const { return phase == Phase::Canceled; }
    template <typename T>
    T ReadValue() const;
  };

  // Handlers keyed by their owner, so a receiver can take back what it added.
  class Event {
   public:
    using Handler = std::function<void(const CallbackContext&)>;
    void add(const void* owner, Handler handler);
    void remove(const void* owner);  // every handler added under `owner`
    size_t size() const { return entries_.size(); }

   private:
    friend class InputAction;
    struct Entry {
      const void* owner;
      Handler handler;
      bool live = true;
    };
    // Handlers may add or remove handlers while the event fires.
    void fire(const CallbackContext& context, Log* log) const;
    std::vector<std::shared_ptr<Entry>> entries_;
  };

  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;
  ~InputAction();

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  const std::string& type() const { return type_; }  // "Value", "Button", "PassThrough"
  const std::string& expectedControlType() const { return expectedControlType_; }
  const std::string& processors() const { return processors_; }
  const std::string& interactions() const { return interactions_; }
  InputActionMap& actionMap() const { return *map_; }
  // This action's bindings in the map, composites and their parts included, in order.
  std::vector<const InputBinding*> bindings() const;

  bool enabled() const { return phase_ != Phase::Disabled; }
  Phase phase() const { return phase_; }
  void Enable();
  void Disable();

  // Vec2 for any action (scalars read (v, 0)); float for scalar actions. Reading the
  // wrong kind throws std::logic_error.
  template <typename T>
  T ReadValue() const;

  Event started;
  Event performed;
  Event canceled;

 private:
  friend class InputActionAsset;
  friend class InputActionMap;
  friend class InputSystem;

  struct Part {
    size_t binding;  // index into the map's bindings
    std::string name;
    InputControl control;
  };
  struct Resolved {
    size_t binding;
    std::optional<InputControl> control;  // empty for a composite
    std::string composite;                // "2DVector" or "1DAxis"
    int mode = 0;                         // 2DVector: 0 digital normalised, 1 digital, 2 analog
    std::vector<Part> parts;
  };

  InputAction(InputActionMap& map, std::string name, std::string id, std::string type,
              std::string expectedControlType, std::string processors, std::string interactions);
  bool isVector() const;
  bool isScalar() const;
  bool accepts(InputControl::Kind kind) const;
  Vec2 evaluate(const InputDevices& devices) const;
  bool uses(const InputBinding& binding, const InputControl& control) const;
  void update(const InputDevices& devices, double time);
  void fire(const Event& event, Phase phase, Vec2 value, double time);
  // Stops taking part in frames without telling anyone: the asset is going.
  void forget();

  InputActionMap* map_;
  std::string name_, id_, type_, expectedControlType_, processors_, interactions_;
  std::vector<Resolved> resolved_;
  Phase phase_ = Phase::Disabled;
  Vec2 value_{0};
  double lastTime_ = 0;
};

template <>
Vec2 InputAction::ReadValue<Vec2>() const;
template <>
float InputAction::ReadValue<float>() const;
template <>
Vec2 InputAction::CallbackContext::ReadValue<Vec2>() const;
template <>
float InputAction::CallbackContext::ReadValue<float>() const;

}  // namespace tv

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/InputDevices.h"
#include "platform/engine/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace tv {

class Window;

// SDL game controllers, opened as they are plugged in and closed as they go. Their
// sticks are written to the raw sticks "leftStick" and "rightStick" (+y up, a small
// radial dead zone) and their buttons to buttonsHeld: "A", "B", "X", "Y", "Back",
// "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
// "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "LeftTrigger", "RightTrigger".
// With several pads the most deflected stick wins and buttons of any pad count.
class GamepadInput {
 public:
  static constexpr float kDeadZone = 0.15f;

  // Never throws: without a controller subsystem it stays unavailable and idle.
  explicit GamepadInput(InputDevices& devices);
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // Routes the window's events here; this object must outlive the window's pumping.
  void attach(Window& window);
  void handle(const SDL_Event& event);

  bool available() const { return available_; }
  const std::string& error() const { return error_; }
  int connected() const { return static_cast<int>(pads_.size()); }

  // Zero inside the dead zone, then rescaled so the full range still reaches 1.
  static Vec2 applyDeadZone(Vec2 stick);

 private:
  struct Closer {
    void operator()(_SDL_GameController* controller) const;
  };
  struct Pad {
    int instance;
    std::unique_ptr<_SDL_GameController, Closer> controller;
  };

  void open(int deviceIndex);
  void close(int instance);
  void publish();

  InputDevices& devices_;
  bool available_ = false;
  std::string error_;
  std::vector<Pad> pads_;
};

}  // namespace tv

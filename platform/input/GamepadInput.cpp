/*
 * Merges all connected game controllers into the one set of buttons and sticks held by
 * InputDevices. Events only trigger the work: publish() reads the current state of each open pad
 * and rebuilds the result from scratch, so no press or release has to be tracked. The listener set
 * by attach() captures this object, which must therefore live as long as the window can deliver
 * events.
 */
#include "platform/input/GamepadInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/Window.h"

namespace tv {

namespace {

struct ButtonName {
  SDL_GameControllerButton button;
  const char* name;
};

constexpr ButtonName kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DpadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DpadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DpadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DpadRight"},
};

float axis(SDL_GameController* pad, SDL_GameControllerAxis a) {
  // The raw range is -32768 to 32767, so the lowest value would come out just under -1 without the
  // clamp.
  return std::clamp(SDL_GameControllerGetAxis(pad, a) / 32767.0f, -1.0f, 1.0f);
}

// SDL's stick y grows downwards; ours grows upwards.
Vec2 stick(SDL_GameController* pad, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  return GamepadInput::applyDeadZone(Vec2(axis(pad, x), -axis(pad, y)));
}

void keepLarger(Vec2& best, Vec2 v) {
  // Squared lengths order the same way as lengths and spare the roots. On a tie the earlier pad
  // wins.
  if (glm::dot(v, v) > glm::dot(best, best)) best = v;
}

}  // namespace

void GamepadInput::Closer::operator()(SDL_GameController* controller) const {
  SDL_GameControllerClose(controller);
}

GamepadInput::GamepadInput(InputDevices& devices) : devices_(devices) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error_ = SDL_GetError();
    return;
  }
  available_ = true;
  // Pads already plugged in; SDL also announces them, and open() ignores the repeat.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
  publish();
}

GamepadInput::~GamepadInput() {
  // The controllers are closed before the SDL subsystem they belong to is shut down.
  pads_.clear();
  if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadInput::attach(Window& window) {
  window.addEventListener([this](const SDL_Event& e) { handle(e); });
}

Vec2 GamepadInput::applyDeadZone(Vec2 v) {
  const float size = glm::length(v);
  if (size <= kDeadZone) return Vec2(0);
  // Rescales so that output starts from 0 at the edge of the zone: with a zone of 0.2, a length of
  // 0.6 becomes 0.5. A diagonal longer than 1 is capped at 1, and the direction is kept.
  const float scaled = std::min(1.0f, (size - kDeadZone) / (1.0f - kDeadZone));
  return v * (scaled / size);
}

void GamepadInput::handle(const SDL_Event& e) {
  if (!available_) return;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open(e.cdevice.which);
      publish();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal SDL passes the instance id here, whereas on arrival the same field is a device
      // index.
      close(e.cdevice.which);
      publish();
      break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      publish();
      break;
    default:
      break;
  }
}

void GamepadInput::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; }))
    return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
    pads_.push_back({instance, std::unique_ptr<SDL_GameController, Closer>(pad)});
}

void GamepadInput::close(int instance) {
  // Dropping the entry also closes the controller, through Closer.
  std::erase_if(pads_, [&](const Pad& p) { return p.instance == instance; });
}

void GamepadInput::publish() {
  // Only names belonging to pads are removed, so other held inputs stay. A button still down on a
  // second pad is inserted again below.
  for (const ButtonName& b : kButtons) devices_.buttonsHeld.erase(b.name);
  devices_.buttonsHeld.erase("LeftTrigger");
  devices_.buttonsHeld.erase("RightTrigger");
  if (pads_.empty()) {
    // An unplugged pad leaves no stuck stick behind.
    devices_.sticks.erase("leftStick");
    devices_.sticks.erase("rightStick");
    return;
  }
  Vec2 left(0), right(0);
  for (const Pad& p : pads_) {
    SDL_GameController* pad = p.controller.get();
    keepLarger(left, stick(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
    keepLarger(right, stick(pad, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
    for (const ButtonName& b : kButtons)
      if (SDL_GameControllerGetButton(pad, b.button)) devices_.buttonsHeld.insert(b.name);
    // A trigger counts as a button from a raw reading of 16384 upwards.
    if (axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 0.5f)
      devices_.buttonsHeld.insert("LeftTrigger");
    if (axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f)
      devices_.buttonsHeld.insert("RightTrigger");
  }
  devices_.setStick("leftStick", left);
  devices_.setStick("rightStick", right);
}

}  // namespace tv

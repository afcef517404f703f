#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/InputDevices.h"

union SDL_Event;
struct SDL_Window;

namespace tv {

// The game window with its OpenGL ES 3.0 context. Closing it ends the run.
class Window {
 public:
  // Throws std::runtime_error when no display or no GL ES 3.0 context can be had.
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds this frame's events into `input`; false once the player closed the window.
  bool pumpEvents(InputDevices& input);
  void swap();
  // Waits until the GL has drawn everything asked of it so far.
  void finish();
  void clear(float r, float g, float b);
  void toggleFullscreen();
  void setFullscreen(bool on);
  bool fullscreen() const;
  // Waits for the display's refresh on swap; false when the driver refuses (Xvfb may).
  bool setVsync(bool on);
  void makeCurrent();
  int width() const;
  int height() const;
  // Extra handlers (gamepads, on-screen sticks) see every event after the window did.
  void addEventListener(std::function<void(const SDL_Event&)> listener);
  SDL_Window* native() const { return window_; }
  // Expires when the window (and its GL context) is gone; lets GL owners that may outlive
  // the window skip freeing objects that went with the context.
  std::weak_ptr<void> lifetime() const { return lifetime_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::vector<std::function<void(const SDL_Event&)>> listeners_;
  std::shared_ptr<void> lifetime_ = std::make_shared<int>(0);
};

}  // namespace tv

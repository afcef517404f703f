/*
 * Wraps SDL's video and event subsystems in one resizable window with a GL ES 3.0 context. The
 * constructor acquires subsystem, window and context in that order and the destructor releases
 * them in reverse. pumpEvents turns SDL events into calls on InputDevices and then passes each
 * event to the listeners; drawing goes between clear and swap. The GL calls work on whichever
 * context is current, which makeCurrent sets.
 */
#include "platform/render/Window.h"

#include <stdexcept>

#include <GLES3/gl3.h>
#include <SDL.h>

namespace tv {

namespace {

// The two Shift keys share one name and SDLK_RETURN becomes "Enter"; other keys go by SDL's own
// name, such as "A" for SDLK_a, and a key without one gives an empty string.
std::string keyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
      return "Enter";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return "Shift";
    default:
      break;
  }
  const char* name = SDL_GetKeyName(key);
  return name ? name : "";
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open a display: ") + SDL_GetError());
  // SDL picks the window's pixel format from these attributes, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window_) {
    // Copied first, since the clean-up below may replace SDL's error text. The destructor does not
    // run when a constructor throws, so each failure path undoes the earlier steps itself.
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot create the window: " + error);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + error);
  }
  // Adaptive vsync where offered, plain vsync otherwise.
  if (SDL_GL_SetSwapInterval(-1) != 0) setVsync(true);
}

Window::~Window() {
  // Expires the pointers handed out by lifetime() before the context goes, so that an owner of GL
  // objects checking later does not free them in a dead context.
  lifetime_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::pumpEvents(InputDevices& input) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focusChanged(false);
        break;
      case SDL_KEYDOWN:
        // This break leaves only the switch: a repeated key sends no keyDown, yet the listeners
        // below still get the event.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
        input.keyDown(keyName(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        input.keyUp(keyName(e.key.keysym.sym));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.pointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input.pointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        input.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        break;
      default:
        break;
    }
    for (auto& l : listeners_) l(e);
  }
  // Read after the queue is drained, so a resize among these events counts in the same frame.
  input.screenWidth = width();
  input.screenHeight = height();
  return open;
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::finish() {
  glFinish();
}

void Window::clear(float r, float g, float b) {
  glViewport(0, 0, width(), height());
  glClearColor(r, g, b, 1.0f);
  // glClear obeys the depth mask, so depth writes must be on here, or the depth buffer keeps the
  // last frame's values.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setFullscreen(bool on) {
  if (on != fullscreen()) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::setVsync(bool on) {
  // Adaptive where the driver has it: a late frame tears rather than waits a whole refresh.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return true;
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void Window::makeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::addEventListener(std::function<void(const SDL_Event&)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace tv

/*
 * Asks SDL whether this thread has a current GL context.
 */
#include "platform/render/GlHandle.h"

#include <SDL.h>

namespace tv {

bool glContextCurrent() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace tv

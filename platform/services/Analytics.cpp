/*
 * Stores a named event with the current frame count and scene name, then logs the name.
 */
#include "platform/services/Analytics.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"

namespace tv {

void Analytics::logEvent(std::string_view name) {
  world_.store().logEvent(name, static_cast<long>(world_.time().frameCount), world_.sceneName());
  world_.log().info(fmt::format("analytics: {}", name));
}

}  // namespace tv

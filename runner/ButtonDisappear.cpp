/*
 * Destroys the component's own game object as soon as it awakes.
 */
#include "runner/ButtonDisappear.h"

#include "platform/engine/World.h"

namespace tv {

void ButtonDisappear::Awake() {
  world().destroy(gameObject());
}

TV_COMPONENT(ButtonDisappear) {}

}  // namespace tv

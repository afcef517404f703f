/*
 * Destroys its game object in Awake if the Tuto key reads 1, and otherwise leaves it.
 */
#include "runner/InActiveButton.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

void InActiveButton::Awake() {
  if (world().store().getInt(keys::Tuto) == 1) world().destroy(gameObject());
}

TV_COMPONENT(InActiveButton) {}

}  // namespace tv

/*
 * Reads the score back from its label and tells whether a jump is being held.
 */
#include "runner/RunnerTouch.h"

#include <charconv>
#include <string>

#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv::runner {

int scoreLabel(World& world, const Text* label) {
  if (!label) return 0;
  const std::string& s = label->text;
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must fill the whole label: "120" gives 120, while "120 m", an empty text or a value
  // too large for int gives 0.
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) {
    world.log().info("runner: the score label reads \"" + Log::printable(s) + "\", counted as 0");
    return 0;
  }
  return value;
}

bool jumpHeld(World& world, bool pointerOnUi) {
  const InputDevices& in = world.input();
  // A touch that began on a button is ignored here, but the keys and pad below still count.
  if (in.pointerHeld && !pointerOnUi) return true;
  return in.keysHeld.count("Space") || in.keysHeld.count("Up") || in.buttonsHeld.count("A");
}

}  // namespace tv::runner

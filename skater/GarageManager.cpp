/*
 * Keeps one rider at a time in the scene and swaps it as the player steps through a list. Start,
 * Next and Previous go through Choose, which wraps the index and calls Ride to do the swap.
 * FixedUpdate watches the rider's height through current and calls Ride directly, so a fallen
 * rider comes back as the same choice.
 */
#include "skater/GarageManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/camera/VirtualCamera.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Device.h"
#include "platform/engine/World.h"
#include "platform/ui/Fade.h"
#include "platform/ui/Text.h"
#include "shell/Scenes.h"

namespace tv {

void GarageManager::Start() {
  Choose(0);
}

// The ground-hugging mover sees no walls and can ride off the park's edge.
void GarageManager::FixedUpdate() {
  GameObject* rider = current.get();
  if (!rider || rider->transform().position().y >= kLostBelow) return;
  // Counts falls only; picking another rider leaves it alone.
  ++returns;
  Ride();
}

void GarageManager::Next() {
  Choose(chosen + 1);
}

void GarageManager::Previous() {
  Choose(chosen - 1);
}

void GarageManager::Choose(int index) {
  const int n = static_cast<int>(riders.size());
  if (n == 0) return;
  // The remainder keeps the sign of index, hence the added n: with three riders, -1 gives -1, then
  // 2, and 3 gives 0.
  chosen = ((index % n) + n) % n;
  Ride();
}

void GarageManager::Ride() {
  World& w = world();
  if (GameObject* old = current.get()) w.destroy(*old);
  // Stays empty if the spawn below fails, and FixedUpdate then does nothing until the next Ride.
  current.reset();
  const std::string& name = riders.at(static_cast<size_t>(chosen));
  // Both lists share the rider's index, so the Japanese one is used only when it is as long as
  // lines. A rider beyond the chosen list shows its template name.
  const auto& list = w.device().isJapanese() && linesJa.size() == lines.size() ? linesJa : lines;
  if (Text* t = caption.get())
    t->text = chosen < static_cast<int>(list.size()) ? list[static_cast<size_t>(chosen)] : name;
  if (GameObject* stick = trickStick.get())
    stick->setActive(std::find(stickRiders.begin(), stickRiders.end(), name) != stickRiders.end());
  try {
    GameObject& rider = w.instantiate(name, spawnPoint, math::identity());
    current = &rider;
    for (const char* cam : {"CM vcam1", "CM vcam2", "CM vcam3"})
      if (GameObject* o = w.find(cam))
        if (auto* v = o->getComponent<VirtualCamera>()) {
          // The cameras need a new target on every swap, as the rider they followed has been
          // destroyed.
          v->setFollow(&rider);
          v->setLookAt(&rider);
        }
  } catch (const ContentError& e) {
    w.log().info(fmt::format("garage rider {} is missing: {}", name, e.what()));
  }
}

void GarageManager::GoBack() {
  Fade::LoadScene(world(), scenes::StageSelect, scenes::kFadeQuick);
}

TV_COMPONENT(GarageManager) {
  t.field("riders", &GarageManager::riders);
  t.field("lines", &GarageManager::lines);
  t.field("linesJa", &GarageManager::linesJa);
  t.field("chosen", &GarageManager::chosen);
  t.field("spawnPoint", &GarageManager::spawnPoint);
  t.field("caption", &GarageManager::caption);
  t.field("trickStick", &GarageManager::trickStick);
  t.field("stickRiders", &GarageManager::stickRiders);
  t.method("Next", &GarageManager::Next);
  t.method("Previous", &GarageManager::Previous);
  t.method("Ride", &GarageManager::Ride);
  t.method("GoBack", &GarageManager::GoBack);
}

}  // namespace tv

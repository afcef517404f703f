/*
 * Finds or creates the one SceneFader that survives scene loads and hands fade requests to it.
 * When a fader cannot wake because content is still loading, LoadScene discards it and loads the
 * scene without a fade.
 */
#include "platform/ui/Fade.h"

#include "platform/engine/World.h"
#include "platform/ui/SceneFader.h"

namespace tv {

SceneFader* Fade::find(const World& world) {
  for (GameObject* r : world.roots()) {
    if (!r->keepAlive()) break;  // kept roots come first
    // LoadScene may destroy a fader and call fader() straight after, so one that is still listed
    // but on its way out must not be found again.
    if (r->isDestroying()) continue;
    if (auto* f = r->getComponent<SceneFader>()) return f;
  }
  return nullptr;
}

SceneFader& Fade::fader(World& world) {
  if (SceneFader* f = find(world)) return *f;
  GameObject& o = world.createObject("Fader");
  world.dontDestroyOnLoad(o);
  return o.addComponent<SceneFader>();
}

bool Fade::LoadScene(World& world, const std::string& scene, float interval, Color color) {
  SceneFader* f = find(world);
  if (f && !f->awoken()) {
    // Made while content was loading, so it never woke: no frame would drive it.
    world.destroy(f->gameObject());
    f = nullptr;
  }
  if (!f) f = &fader(world);
  // A fader made just above can be asleep too, if content is still loading.
  if (!f->awoken()) {
    world.destroy(f->gameObject());
    world.log().warning(
        fmt::format("fade to '{}' asked for while content loads; loading without it", scene));
    if (!world.sceneExists(scene)) {
      world.log().error(fmt::format("fade: there is no scene '{}'", scene));
      return false;
    }
    world.loadScene(scene);
    return true;
  }
  return f->fadeToScene(scene, interval, color);
}

float Fade::alpha(const World& world) {
  const SceneFader* f = find(world);
  // Asking never creates a fader; without one the screen counts as clear.
  return f ? f->alpha() : 0.0f;
}

bool Fade::busy(const World& world) {
  const SceneFader* f = find(world);
  return f && f->busy();
}

}  // namespace tv

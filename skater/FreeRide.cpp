/*
 * Implements the free-skate helpers that do not depend on a rider's type. The display, particle
 * and sound helpers skip a null target, so a rider can run in a scene that lacks some of them.
 * probe is the ray behind the rider templates' distance, slope and object checks.
 */
#include "skater/FreeRide.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Fade.h"

namespace tv::ride {

bool isGroundClip(std::string_view c) {
  return c == "Charge" || c == "skateboardingx" || c == "pushxx" || c == "flip_trickX";
}

void play(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) s->Play();
}

void stop(const Ref<ParticleSystem>& p) {
  if (ParticleSystem* s = p.get()) s->Stop();
}

void setFill(const Ref<Image>& image, float amount) {
  if (Image* i = image.get()) i->setFillAmount(amount);
}

void addFill(const Ref<Image>& image, float delta) {
  if (Image* i = image.get()) i->setFillAmount(i->fillAmount() + delta);
}

void setText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

void setScale(const ObjectHandle& h, const Vec3& scale) {
  if (GameObject* g = h.get())
    if (g->transform().localScale() != scale) g->transform().setLocalScale(scale);
}

void setVolume(AudioSource* s, float v) {
  // Callers pass values such as speed / 50, which exceeds 1 above speed 50.
  if (s) s->volume = std::clamp(v, 0.0f, 1.0f);
}

bool contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}

bool probe(const GameObject& self, const Rigidbody* own, const Vec3& origin, const Vec3& direction,
           float reach, RaycastHit& hit) {
  hit = RaycastHit::miss();
  const auto found = self.world().system<PhysicsWorld>().raycastFirst(
      origin, direction, reach, [&](const RaycastHit& h) {
        const GameObject* o = h.gameObject;
        // Without the null test on own, a rider with no body would skip each hit that has no
        // rigidbody.
        return !((own && h.rigidbody == own) || o == &self ||
                 (o && o->transform().isChildOf(self)));
      });
  if (!found) return false;
  hit = *found;
  return true;
}

void paintBoard(World& w, const std::vector<Material>& materials, int board) {
  // A board number with no paint keeps the board as it is.
  if (board < 1 || board > static_cast<int>(materials.size())) return;
  if (GameObject* deck = w.find("skateboard"))
    if (auto* r = deck->getComponent<MeshRenderer>()) r->material = materials[board - 1];
}

void toMission(World& w, SoundController* sc) {
  w.releaseUnusedAssets();
  Fade::LoadScene(w, "Mission", 0.1f);
  if (sc) {
    sc->StopStage();
    sc->StartStage();
  }
}

}  // namespace tv::ride

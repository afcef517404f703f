/*
 * Reacts only to colliders tagged "Bullet", calling DesBox on the scene's BoxGen and making
 * "CoinDes" in its own place.
 */
#include "world/CoinGen.h"

#include "platform/physics/Collider.h"
#include "world/HazardKit.h"

namespace tv {

void CoinGen::Awake() {
  if (GameObject* g = world().find("BoxGen")) BG = g->getComponent<BoxGen>();
}

void CoinGen::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Bullet")) return;
  // Covers a BoxGen that Awake did not find; without one the coins still appear.
  if (!BG)
    if (GameObject* g = world().find("BoxGen")) BG = g->getComponent<BoxGen>();
  if (BoxGen* bg = BG.get()) bg->DesBox();
  hazards::make(world(), "CoinDes", transform().position(), math::euler(90, 0, 0));
}

TV_COMPONENT(CoinGen) {
  t.field("BG", &CoinGen::BG);
}

}  // namespace tv

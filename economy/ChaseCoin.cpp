#include "economy/ChaseCoin.h"

#include "economy/CoinTextControll.h"
#include "economy/Wallet.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "shell/Keys.h"
#include "shell/UIController_Overlay.h"

namespace tv {

namespace {
constexpr int kPickupCoins = 10;

UIController_Overlay* findOverlay(World& world) {
  GameObject* g = world.find("GetText");
  return g ? g->getComponent<UIController_Overlay>() : nullptr;
}
}  // namespace

void ChaseCoin::Awake() {
  Target = world().findWithTag("Player");
  speed = 1;
  UO = findOverlay(world());
}

void ChaseCoin::FixedUpdate() {
  GameObject* target = Target.get();
  if (!target) {
    // The rider was replaced (a fall respawns it): wait a step for the new one.
    Target = world().findWithTag("Player");
    return;
  }
  transform().setPosition(
      math::moveTowards(transform().position(), target->transform().position(), speed));
}

void ChaseCoin::OnTriggerEnter(Collider& other) {
  // A rider with several colliders can touch the coin twice in one step; it pays once.
  if (gameObject().isDestroying() || !other.gameObject().compareTag("Player")) return;
  wallet::grant(world().store(), keys::Coin, kPickupCoins);
  if (GameObject* canvas = world().find("CanvasGetCoin")) {
    CC = canvas->getComponent<CoinTextControll>();
    if (CC) CC->GotIt();
  }
  UO = findOverlay(world());
  if (UO) UO->flag = 0;
  world().destroy(gameObject());
}

TV_COMPONENT(ChaseCoin) {
  t.field("Target", &ChaseCoin::Target);
  t.field("speed", &ChaseCoin::speed);
  t.field("CC", &ChaseCoin::CC);
  t.field("UO", &ChaseCoin::UO);
}

}  // namespace tv

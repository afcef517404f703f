#include "economy/BonusBox.h"

#include "platform/engine/Codec.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

void BonusBox::Start() {
  if (world().store().getInt(keys::DRCount) > 1) world().destroy(gameObject());
}

namespace {

// The rider's colliders sit on its children; its tag is on the object of its body.
bool isRider(Collider& c) {
  if (c.gameObject().compareTag("Player")) return true;
  const Rigidbody* body = c.attachedRigidbody();
  return body && body->gameObject().compareTag("Player");
}

}  // namespace

void BonusBox::OnTriggerEnter(Collider& other) {
  if (!isRider(other) || riderColliders_++ > 0) return;
  World& w = world();
  w.log().info("DEV");
  w.analytics().logEvent("EnterDBOX");
  // The flashing text is the stage HUD's class: set its flag by name.
  GameObject* ui = BUI.get();
  Component* text = ui ? ui->getComponent("TextTransparentBonus") : nullptr;
  const FieldInfo* flag = text ? text->type().field("flag") : nullptr;
  if (!flag) {
    w.log().info("BonusBox: no TextTransparentBonus on BUI; no flash");
    return;
  }
  LoadContext ctx(w, "BonusBox");
  flag->read(*text, 1, ctx, "/flag");
}

void BonusBox::OnTriggerExit(Collider& other) {
  if (!isRider(other) || riderColliders_ == 0) return;
  if (--riderColliders_ == 0) world().log().info("DEV");
}

TV_COMPONENT(BonusBox) {
  t.field("BUI", &BonusBox::BUI);
}

}  // namespace tv

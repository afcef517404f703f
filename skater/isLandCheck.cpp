#include "skater/isLandCheck.h"

#include "platform/physics/Collider.h"

namespace tv {

void isLandCheck::Awake() {
  flagL = 1;
}

void isLandCheck::OnTriggerStay(Collider& other) {
  const GameObject& o = other.gameObject();
  if (!o.compareTag("Item") && !o.compareTag("Pool")) flagL = 0;
}

// Any contact that ends counts as leaving the ground; the next stay puts it back.
void isLandCheck::OnTriggerExit(Collider& other) {
  flagL = 1;
}

TV_COMPONENT(isLandCheck) {
  t.field("flagL", &isLandCheck::flagL);
}

}  // namespace tv

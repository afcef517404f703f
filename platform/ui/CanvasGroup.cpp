/*
 * Walks from an object up to its root and refuses interaction at the first enabled group whose
 * interactable is off; disabled groups are skipped, and with no group at all interaction is
 * allowed.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace tv {

bool CanvasGroup::allowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->transform().parent())
    for (const auto& c : o->components())
      if (auto* g = componentAs<CanvasGroup>(c.get()); g && g->enabled() && !g->interactable)
        return false;
  return true;
}

TV_COMPONENT(CanvasGroup) {
  t.field("alpha", &CanvasGroup::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace tv

/*
 * Registers the colour and raycast fields in one place, so that derived components can inherit
 * them.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Registry.h"

namespace tv {

void Graphic::describe(TypeBuilder<Graphic>& t) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

TV_COMPONENT(Graphic) {
  Graphic::describe(t);
}

}  // namespace tv

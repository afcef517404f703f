#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv {

// Writes a panel element in the device's language; a Japanese size of 0 keeps the font.
inline void localise(World& world, const Ref<Text>& element, const char* en, const char* ja,
                     int jaFontSize = 0) {
  Text* t = element.get();
  if (!t) return;
  if (world.device().isJapanese()) {
    t->text = ja;
    if (jaFontSize > 0) t->fontSize = jaFontSize;
  } else {
    t->text = en;
  }
}

}  // namespace tv

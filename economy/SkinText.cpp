/*
 * Writes the label once, on Awake, in Japanese or English; without a GetText it does nothing.
 */
#include "economy/SkinText.h"

#include "platform/engine/Device.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv {

void SkinText::Awake() {
  if (Text* t = GetText.get()) t->text = world().device().isJapanese() ? "ゲット" : "GET";
}

TV_COMPONENT(SkinText) {
  t.field("GetText", &SkinText::GetText);
}

}  // namespace tv

/*
 * Picks one of two captions once, at Awake, so a language change later does not reach a text
 * already created.
 */
#include "shell/LocalizedText.h"

#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv {

void LocalizedText::Awake() {
  Text* text = gameObject().getComponent<Text>();
  if (!text) {
    world().log().warning("LocalizedText on '" + gameObject().path() + "' has no Text to set");
    return;
  }
  // An empty Japanese caption falls back to the English one, which then also keeps the scene's
  // font size.
  const bool japanese = world().device().isJapanese() && !ja.empty();
  text->text = japanese ? ja : en;
  if (japanese && jaFontSize > 0) text->fontSize = jaFontSize;
}

TV_COMPONENT(LocalizedText) {
  t.field("en", &LocalizedText::en);
  t.field("ja", &LocalizedText::ja);
  t.field("jaFontSize", &LocalizedText::jaFontSize);
}

}  // namespace tv

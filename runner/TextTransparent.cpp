/*
 * Lowers a text's opacity a little on each fixed step and writes it with a fixed dark grey.
 */
#include "runner/TextTransparent.h"

#include "platform/ui/Text.h"

namespace tv {

void TextTransparent::Awake() {
  colordis = 1;
}

void TextTransparent::FixedUpdate() {
  // 0.005 a step takes the alpha from 1 to 0.5 after 100 steps and to 0 after 200.
  colordis -= 0.005f;
  if (auto* t = gameObject().getComponent<Text>())
    t->color = Color{0.2313726f, 0.2196078f, 0.2196078f, colordis};
}

TV_COMPONENT(TextTransparent) {
  t.field("colordis", &TextTransparent::colordis);
}

}  // namespace tv

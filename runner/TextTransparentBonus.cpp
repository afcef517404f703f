/*
 * Runs a one-shot flash from a single counter, `flag`, which other code sets to 1 and FixedUpdate
 * then counts up.
 */
#include "runner/TextTransparentBonus.h"

#include "platform/ui/Text.h"

namespace tv {

void TextTransparentBonus::Awake() {
  flag = 0;
  colordis = 1;
}

void TextTransparentBonus::FixedUpdate() {
  float alpha = 0;
  if (flag == 1) {
    colordis = 1;
    alpha = 1;
  } else if (flag >= 2) {
    colordis -= 0.005f;
    alpha = colordis;
  }
  // Moving on from 1 makes the next step fade: alpha is 1 on the first step, 0.995 on the second.
  // At 0 the counter stays put and the text stays transparent.
  if (flag >= 1) ++flag;
  if (auto* t = gameObject().getComponent<Text>())
    t->color = Color{0.4588235f, 0.8196079f, 0.4941176f, alpha};
}

TV_COMPONENT(TextTransparentBonus) {
  t.field("colordis", &TextTransparentBonus::colordis);
  t.field("flag", &TextTransparentBonus::flag);
}

}  // namespace tv

/*
 * Fills the offer panel's texts: Start writes the title in the device's language, and SetAnim
 * hands a step to the animator and shows the matching percentage.
 */
#include "liveops/MPCanvasControll.h"

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv {

void MPCanvasControll::Start() {
  if (!UText) return;
  if (!world().device().isJapanese()) {
    UText->text = "Ultra Offer";
    return;
  }
  UText->fontSize = 190;
  UText->text = "ウルトラオファー";
}

void MPCanvasControll::SetAnim(int i) {
  if (mpAnim) mpAnim->SetInteger("isPercent", i);
  static constexpr const char* kPercent[] = {"20%", "40%", "60%", "80%"};
  // i counts from 1, so 3 picks kPercent[2], "60%"; outside 1 to 4 the text stays, though the
  // animator still gets the value.
  if (i >= 1 && i <= 4 && MPText) MPText->text = kPercent[i - 1];
}

TV_COMPONENT(MPCanvasControll) {
  t.field("mpAnim", &MPCanvasControll::mpAnim);
  t.field("MPText", &MPCanvasControll::MPText);
  t.field("UText", &MPCanvasControll::UText);
  t.method("SetAnim", &MPCanvasControll::SetAnim);
}

}  // namespace tv

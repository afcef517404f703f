/*
 * Hands the jump ramp hint in English and Japanese to localise on waking, with line breaks placed
 * by hand.
 */
#include "runner/Tuto3TextChanger.h"

#include "runner/PanelTexts.h"

namespace tv {

void Tuto3TextChanger::Awake() {
  localise(world(), Tap2, "When you reach\nRed area of jump ramp,\nTAP!!",
           "ジャンプ台の\n赤いエリアに到達したら\n画面をタップ!!");
}

TV_COMPONENT(Tuto3TextChanger) {
  t.field("Tap2", &Tuto3TextChanger::Tap2);
}

}  // namespace tv

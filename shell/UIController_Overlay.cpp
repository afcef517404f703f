/*
 * Moves a popup text along with the rider for one short rise, then hides it and waits. Each fixed
 * step projects the rider's position plus a growing offset onto the screen. Setting `flag` to 0
 * starts the next rise, since finishing one has already reset the offset and `cc`.
 */
#include "shell/UIController_Overlay.h"

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
constexpr float kRiseStart = 1.4f;
constexpr float kRiseEnd = 1.6f;
constexpr float kRiseStep = 0.01f;
}  // namespace

void UIController_Overlay::Awake() {
  targetTfm = world().findWithTag("Player");
  cc = 0;
}

// The show/hide animation is the animator's "isOut"; a text without an animator uses its
// panel motion directly.
void UIController_Overlay::setOut(bool out) {
  if (auto* animator = gameObject().getComponent<Animator>()) {
    animator->SetBool("isOut", out);
    return;
  }
  if (auto* panel = gameObject().getComponent<PanelMotion>()) panel->SetOpen(out);
}

void UIController_Overlay::FixedUpdate() {
  GameObject* target = targetTfm.get();
  if (!target) {
    targetTfm = world().findWithTag("Player");  // the rider was replaced
    return;
  }
  if (!myRectTfm) {
    myRectTfm = gameObject().getComponent<RectTransform>();
    // The first lookup uses up this step; the rise begins on the next one.
    return;
  }
  if (flag == 0) {
    // Opens the text once per rise instead of on each step.
    if (cc == 0) {
      setOut(true);
      cc = 1;
    }
    const Vec3 screen =
        world().system<RenderSystem>().worldToScreen(target->transform().position() + offset);
    myRectTfm->setScreenPosition(Vec2(screen.x, screen.y));
    // From 1.4 to past 1.6 in steps of 0.01 takes about twenty fixed steps.
    offset.y += kRiseStep;
  }
  if (offset.y > kRiseEnd) {
    setOut(false);
    offset.y = kRiseStart;
    flag = 1;
    cc = 0;
  }
}

TV_COMPONENT(UIController_Overlay) {
  t.field("offset", &UIController_Overlay::offset);
  t.field("flag", &UIController_Overlay::flag);
  t.field("cc", &UIController_Overlay::cc);
}

}  // namespace tv

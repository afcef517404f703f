/*
 * Moves a progress value between closed and open, and derives the slide and the fade from it. Each
 * update takes its goal from wantsOpen(), steps towards it and writes the position. Start() must
 * record the resting position first, so apply() does nothing until then.
 */
#include "platform/ui/PanelMotion.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {

float ease(float t) {
  // Smoothstep, level at both ends: 0.25 gives 0.15625 and 0.5 gives 0.5.
  return t * t * (3 - 2 * t);
}

}  // namespace

void PanelMotion::Awake() {
  open_ = startApplied_ = startOpen;
  progress_ = startOpen ? 1.0f : 0.0f;
}

void PanelMotion::Start() {
  if (startOpen != startApplied_) Awake();  // set in code after waking
  if (auto* rt = gameObject().getComponent<RectTransform>()) base_ = rt->anchoredPosition;
  started_ = true;
  apply();
}

bool PanelMotion::wantsOpen() const {
  if (!parameter.empty())
    if (const Animator* a = gameObject().getComponent<Animator>())
      return a->GetBool(parameter) != inverted;
  return open_;
}

float PanelMotion::alpha() const {
  return fade ? ease(progress_) : 1.0f;
}

void PanelMotion::Update() {
  const float goal = wantsOpen() ? 1.0f : 0.0f;
  if (progress_ != goal) {
    // Unscaled time is capped here, so a long hitch does not count in full.
    const float dt = static_cast<float>(
        std::min(world().time().unscaledDeltaTime, world().time().maximumDeltaTime));
    const float step = duration > 0 ? dt / duration : 1.0f;
    // Stopping exactly on the goal matters to the comparison above and to hidden(). A reversal
    // midway carries on from the current progress.
    progress_ =
        goal > progress_ ? std::min(goal, progress_ + step) : std::max(goal, progress_ - step);
  }
  apply();
}

void PanelMotion::apply() {
  // Without a slide offset the position is never written.
  if (!started_ || slideOffset == Vec2(0)) return;
  if (auto* rt = gameObject().getComponent<RectTransform>())
    rt->anchoredPosition = base_ + slideOffset * (1 - ease(progress_));
}

TV_COMPONENT(PanelMotion) {
  t.field("parameter", &PanelMotion::parameter);
  t.field("inverted", &PanelMotion::inverted);
  t.field("slideOffset", &PanelMotion::slideOffset);
  t.field("fade", &PanelMotion::fade);
  t.field("duration", &PanelMotion::duration);
  t.field("startOpen", &PanelMotion::startOpen);
  t.field("hideWhenClosed", &PanelMotion::hideWhenClosed);
  t.method("Open", &PanelMotion::Open);
  t.method("Close", &PanelMotion::Close);
  t.method("Toggle", &PanelMotion::Toggle);
}

}  // namespace tv

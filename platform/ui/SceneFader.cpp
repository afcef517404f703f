/*
 * Runs a fade-out, a scene load and a fade-in as a small state machine. A request sets the target
 * and phase, and Update() advances a single time counter: up to one interval it darkens, from
 * there to two intervals it clears. The cover is computed from that counter.
 */
#include "platform/ui/SceneFader.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/ui/UiSystem.h"

namespace tv {

namespace {

constexpr double kEpsilon = 1e-6;

}  // namespace

bool SceneFader::fadeToScene(const std::string& scene, float interval, Color color) {
  World& w = world();
  if (!w.sceneExists(scene)) {
    w.log().error(
        fmt::format("fade: there is no scene '{}'; staying in '{}'", scene, w.sceneName()));
    return false;
  }
  if (phase_ == Phase::FadingOut) {
    w.log().info(
        fmt::format("fade: '{}' is already on its way; '{}' is not loaded", target_, scene));
    return false;
  }
  if (busy())
    w.log().info(fmt::format("fade: '{}' follows '{}' while it fades in", scene, target_));
  target_ = scene;
  color_ = color;
  requestedAt_ = w.time().unscaledTime;
  // Update() divides by the interval, so zero or less loads at once and drops any cover.
  if (interval <= 0) {
    w.loadScene(scene);
    phase_ = Phase::Idle;
    alpha_ = 0;
    return true;
  }
  interval_ = interval;
  // With a cover of 0.4 and a new interval of 2, the counter starts at 0.8.
  elapsed_ = static_cast<double>(alpha_) * interval;  // darken on from the current cover
  phase_ = Phase::FadingOut;
  return true;
}

void SceneFader::Update() {
  World& w = world();
  // The UI draws the cover; with a window it must exist, headless it needn't.
  if (UiSystem* ui = w.headless() ? w.findSystem<UiSystem>() : &w.system<UiSystem>())
    ui->setFader(this);
  if (phase_ == Phase::Idle || w.time().unscaledTime <= requestedAt_) return;
  elapsed_ += std::min(w.time().unscaledDeltaTime, w.time().maximumDeltaTime);
  const double interval = interval_;
  if (phase_ == Phase::FadingOut) {
    // The tolerance absorbs rounding in the summed deltas, which could otherwise cost an extra
    // frame.
    if (elapsed_ + kEpsilon >= interval) {
      alpha_ = 1;
      // Overshoot is dropped, so the fade-in gets its whole interval.
      elapsed_ = interval;
      phase_ = Phase::FadingIn;
      w.loadScene(target_);
    } else {
      alpha_ = static_cast<float>(elapsed_ / interval);
    }
  } else if (elapsed_ + kEpsilon >= 2 * interval) {
    alpha_ = 0;
    phase_ = Phase::Idle;
  } else {
    // With an interval of 2 and 3 elapsed, the cover is 0.5.
    alpha_ = static_cast<float>(1 - (elapsed_ - interval) / interval);
  }
}

TV_COMPONENT(SceneFader) {
  t.field("target", SceneFader::targetField());
  t.field("alpha", SceneFader::alphaField());
}

}  // namespace tv

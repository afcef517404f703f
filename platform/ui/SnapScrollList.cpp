#include "platform/ui/SnapScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace tv {

namespace {

constexpr double kVelocityWindow = 0.1;  // seconds of drag that make the release speed
constexpr float kRubber = 0.35f;         // how far past an end a drag still moves it

}  // namespace

template <typename Fn>
void SnapScrollList::forEachPanel(Fn&& fn) const {
  for (GameObject* c : transform().children())
    if (c->activeSelf())
      if (auto* rt = c->getComponent<RectTransform>()) fn(*rt);
}

std::vector<RectTransform*> SnapScrollList::panels() const {
  std::vector<RectTransform*> out;
  forEachPanel([&](RectTransform& rt) { out.push_back(&rt); });
  return out;
}

int SnapScrollList::panelCount() const {
  return static_cast<int>(panels().size());
}

GameObject* SnapScrollList::panel(int index) const {
  const std::vector<RectTransform*> all = panels();
  if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
  return &all[static_cast<size_t>(index)]->gameObject();
}

int SnapScrollList::clampIndex(int i) const {
  return std::clamp(i, 0, std::max(0, panelCount() - 1));
}

float SnapScrollList::pitch() const {
  if (spacing > 0) return spacing;
  const float w = UiLayout::resolve(gameObject()).local.width();
  return w > 0 ? w : 1;
}

float SnapScrollList::pixelsPerUnit() const {
  const UiFrame f = UiLayout::resolve(gameObject());
  return UiLayout::scaleOf(f.canvas) * f.toCanvas.scale.x;
}

int SnapScrollList::currentIndex() const {
  return clampIndex(static_cast<int>(std::lround(position_)));
}

// Lists made in code get their start panel after waking.
void SnapScrollList::Start() {
  if (startIndex != startApplied_) jumpTo(startIndex);
}

void SnapScrollList::jumpTo(int index) {
  startApplied_ = startIndex;
  target_ = reported_ = clampIndex(index);
  position_ = static_cast<float>(target_);
  velocity_ = 0;
  dragging_ = false;
  layout();
}

void SnapScrollList::GoTo(int index) {
  target_ = clampIndex(index);
  dragging_ = false;
  // A button press names its panel at once: a play button right after it opens that one.
  if (reported_ != target_) report();
}

void SnapScrollList::submit() {
  const std::vector<Binding> bindings = onSubmit;
  for (const Binding& b : bindings) b.invoke();
}

void SnapScrollList::report() {
  reported_ = target_;
  const std::vector<Binding> bindings = onIndexChanged;
  for (const Binding& b : bindings) b.invoke(target_);
  listeners_.call(target_);
}

void SnapScrollList::layout() {
  // Every frame: walks the panels in place rather than listing them first.
  const float p = pitch();
  int i = 0;
  forEachPanel([&](RectTransform& rt) {
    rt.anchoredPosition.x = (static_cast<float>(i++) - position_) * p;
  });
}

unsigned SnapScrollList::pointerEvents() const {
  return pointerEventBit(PointerEventType::BeginDrag) | pointerEventBit(PointerEventType::Drag) |
         pointerEventBit(PointerEventType::EndDrag);
}

void SnapScrollList::onBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = 0;
  samples_.clear();
  dragX_ = 0;
  samples_.emplace_back(world().time().unscaledTime, dragX_);
  // The movement that made this a drag counts too, so the panels stay under the finger.
  PointerEvent first = e;
  first.delta = e.position - e.pressPosition;
  onDrag(first);
}

void SnapScrollList::onDrag(const PointerEvent& e) {
  if (!dragging_) return;
  const float dx = e.delta.x / pixelsPerUnit();
  dragX_ += dx;
  float step = -dx / pitch();
  // Past either end the list follows the finger only partly.
  const float last = static_cast<float>(std::max(0, panelCount() - 1));
  if ((position_ < 0 && step < 0) || (position_ > last && step > 0)) step *= kRubber;
  position_ += step;
  const double now = world().time().unscaledTime;
  samples_.emplace_back(now, dragX_);
  while (samples_.size() > 2 && samples_.front().first < now - kVelocityWindow)
    samples_.pop_front();
  layout();
}

void SnapScrollList::onEndDrag(const PointerEvent& e) {
  if (!dragging_) return;
  dragging_ = false;
  const double now = world().time().unscaledTime;
  samples_.emplace_back(now, dragX_);
  while (!samples_.empty() && samples_.front().first < now - kVelocityWindow - 1e-9)
    samples_.pop_front();
  float speed = 0;  // canvas units per second, + to the right
  if (samples_.size() >= 2) {
    const double dt = samples_.back().first - samples_.front().first;
    if (dt > 1e-6)
      speed = static_cast<float>((samples_.back().second - samples_.front().second) / dt);
  }
  int target = static_cast<int>(std::lround(position_));
  if (std::abs(speed) >= swipeVelocity) {
    // A swipe to the left brings the next panel in.
    target = speed < 0 ? static_cast<int>(std::floor(position_ + 1e-4f)) + 1
                       : static_cast<int>(std::ceil(position_ - 1e-4f)) - 1;
  }
  target_ = clampIndex(target);
  velocity_ = -speed / pitch();
}

void SnapScrollList::Update() {
  if (!dragging_ && position_ != static_cast<float>(target_)) {
    // A critically damped spring onto the target panel.
    const float dt = static_cast<float>(
        std::min(world().time().unscaledDeltaTime, world().time().maximumDeltaTime));
    const float smooth = std::max(1e-3f, settleTime);
    const float omega = 2 / smooth;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = position_ - static_cast<float>(target_);
    const float temp = (velocity_ + omega * change) * dt;
    velocity_ = (velocity_ - omega * temp) * decay;
    position_ = static_cast<float>(target_) + (change + temp) * decay;
    if (std::abs(position_ - static_cast<float>(target_)) < 1e-3f && std::abs(velocity_) < 0.05f) {
      position_ = static_cast<float>(target_);
      velocity_ = 0;
    }
  }
  layout();
  // The card looks centred long before the spring comes to rest; follow what is seen.
  if (!dragging_ && reported_ != target_ && currentIndex() == target_) report();
}

TV_COMPONENT(SnapScrollList) {
  t.field("startIndex", &SnapScrollList::startIndex);
  t.field("spacing", &SnapScrollList::spacing);
  t.field("settleTime", &SnapScrollList::settleTime);
  t.field("swipeVelocity", &SnapScrollList::swipeVelocity);
  t.field("clip", &SnapScrollList::clip);
  t.field("onIndexChanged", &SnapScrollList::onIndexChanged);
  t.field("onSubmit", &SnapScrollList::onSubmit);
  t.method("GoTo", &SnapScrollList::GoTo);
  t.method("Next", &SnapScrollList::Next);
  t.method("Previous", &SnapScrollList::Previous);
}

}  // namespace tv

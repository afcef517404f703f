/*
 * Turns device state into action values and callbacks. Enable puts an action in the input system's
 * care; update then has evaluate pick one value from the bindings that uses lets through, stores
 * it in value_, and moves phase_ on, firing started, performed and canceled as type_ demands.
 * Callbacks may enable, disable or unsubscribe in the middle of this, so phase_ is read again
 * after they run and handler lists are copied before they do.
 */
#include "platform/input/InputAction.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputSystem.h"

namespace tv {

namespace {

const char* phaseName(InputAction::Phase phase) {
  switch (phase) {
    case InputAction::Phase::Disabled:
      return "disabled";
    case InputAction::Phase::Waiting:
      return "waiting";
    case InputAction::Phase::Started:
      return "started";
    case InputAction::Phase::Performed:
      return "performed";
    case InputAction::Phase::Canceled:
      return "canceled";
  }
  return "?";
}

// The sizes are compared first because std::equal takes no end for b and would read past a shorter
// one. The casts keep negative char values out of std::tolower, where they are undefined.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Matches whole entries of a semicolon list, never substrings. For "Keyboard;Gamepad" and
// "Gamepad", the first entry differs, nine characters are dropped and the rest matches. An empty
// list belongs to no group.
bool inGroups(std::string_view groups, std::string_view group) {
  while (!groups.empty()) {
    const size_t semi = groups.find(';');
    if (groups.substr(0, semi) == group) return true;
    if (semi == std::string_view::npos) break;
    groups.remove_prefix(semi + 1);
  }
  return false;
}

}  // namespace

// ---- Event ---------------------------------------------------------------------------

void InputAction::Event::add(const void* owner, Handler handler) {
  // Entries are shared so that a snapshot taken by fire sees the same live flag that remove
  // clears.
  entries_.push_back(std::make_shared<Entry>(Entry{owner, std::move(handler)}));
}

void InputAction::Event::remove(const void* owner) {
  std::erase_if(entries_, [owner](const std::shared_ptr<Entry>& e) {
    if (e->owner != owner) return false;
    // Erasing alone would not reach a snapshot that fire is still walking; the flag makes it skip
    // this handler.
    e->live = false;
    return true;
  });
}

void InputAction::Event::fire(const CallbackContext& context, Log* log) const {
  // The copy keeps iteration valid while handlers change entries_, and keeps a handler alive while
  // it removes itself. Handlers added now first run at the next fire.
  const auto snapshot = entries_;
  for (const auto& e : snapshot) {
    if (!e->live) continue;
    try {
      e->handler(context);
    } catch (const std::exception& error) {
      // Without a log the exception reaches the caller and the remaining handlers do not run; with
      // one, a failing handler costs the others nothing.
      if (!log) throw;
      log->error(fmt::format("{} callback of input action '{}' failed: {}",
                             phaseName(context.phase), context.action->name(), error.what()));
    }
  }
}

// ---- Action --------------------------------------------------------------------------

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, std::string type,
                         std::string expectedControlType, std::string processors,
                         std::string interactions)
    : map_(&map),
      name_(std::move(name)),
      id_(std::move(id)),
      type_(std::move(type)),
      expectedControlType_(std::move(expectedControlType)),
      processors_(std::move(processors)),
      interactions_(std::move(interactions)) {}

// Goes through map_ and its asset, so both must still be there when an action dies. No canceled
// callback is sent.
InputAction::~InputAction() {
  forget();
}

std::vector<const InputBinding*> InputAction::bindings() const {
  std::vector<const InputBinding*> out;
  for (const Resolved& r : resolved_) {
    out.push_back(&map_->bindings()[r.binding]);
    for (const Part& p : r.parts) out.push_back(&map_->bindings()[p.binding]);
  }
  return out;
}

bool InputAction::isScalar() const {
  return expectedControlType_ == "Axis" || expectedControlType_ == "Button" ||
         expectedControlType_ == "Analog";
}

// An action with no declared type takes its shape from its bindings: one 2DVector composite, stick
// or position makes it a vector, while buttons and 1DAxis composites alone leave it a float.
bool InputAction::isVector() const {
  if (expectedControlType_ == "Vector2") return true;
  if (!expectedControlType_.empty()) return false;
  return std::any_of(resolved_.begin(), resolved_.end(), [](const Resolved& r) {
    return r.composite == "2DVector" ||
           (r.control && r.control->kind() != InputControl::Kind::Button);
  });
}

bool InputAction::accepts(InputControl::Kind kind) const {
  if (expectedControlType_ == "Vector2") return kind != InputControl::Kind::Button;
  if (isScalar()) return kind == InputControl::Kind::Button;
  return true;
}

void InputAction::Enable() {
  if (enabled()) return;
  InputSystem* system = map_->asset().system();
  if (!system)
    throw std::logic_error(
        fmt::format("cannot enable input action '{}': the input system has gone", name_));
  phase_ = Phase::Waiting;
  // Starting from zero makes a control that is already held count as a fresh actuation at the next
  // update.
  value_ = Vec2(0);
  system->enable(*this);
}

void InputAction::Disable() {
  if (!enabled()) return;
  // Worked out before forget overwrites phase_. PassThrough actions stay in Waiting throughout, so
  // only their value shows that they are actuated.
  const bool active = phase_ == Phase::Started || phase_ == Phase::Performed ||
                      (type_ == "PassThrough" && value_ != Vec2(0));
  forget();
  value_ = Vec2(0);
  // A receiver that saw the start of an actuation also sees its end.
  if (active) fire(canceled, Phase::Canceled, Vec2(0), lastTime_);
}

void InputAction::forget() {
  // The guard keeps system->disable to one call for each Enable.
  if (!enabled()) return;
  phase_ = Phase::Disabled;
  if (InputSystem* system = map_->asset().system()) system->disable(*this);
}

// Two filters, both of which must pass: the control's layout must be in the asset's device list,
// if one is set, and the binding's groups must contain the mask, if one is set. A binding without
// groups therefore drops out under a mask.
bool InputAction::uses(const InputBinding& binding, const InputControl& control) const {
  const InputActionAsset& asset = map_->asset();
  if (const auto& layouts = asset.devices()) {
    if (std::none_of(layouts->begin(), layouts->end(),
                     [&](const std::string& l) { return equalsIgnoringCase(l, control.layout()); }))
      return false;
  }
  if (const auto& mask = asset.bindingMask()) return inGroups(binding.groups, *mask);
  return true;
}

Vec2 InputAction::evaluate(const InputDevices& devices) const {
  const std::vector<InputBinding>& bindings = map_->bindings();
  Vec2 best(0);
  float bestSize = 0;
  for (const Resolved& r : resolved_) {
    Vec2 v(0);
    if (r.control) {
      if (!uses(bindings[r.binding], *r.control)) continue;
      v = r.control->read(devices);
    } else {
      float up = 0, down = 0, left = 0, right = 0, negative = 0, positive = 0;
      for (const Part& p : r.parts) {
        if (!uses(bindings[p.binding], p.control)) continue;
        const float x = p.control.read(devices).x;
        float& side = p.name == "up"         ? up
                      : p.name == "down"     ? down
                      : p.name == "left"     ? left
                      : p.name == "right"    ? right
                      : p.name == "negative" ? negative
                                             : positive;
        // Parts on the same side do not add up: two full "up" keys give 1, not 2.
        side = std::max(side, x);
      }
      if (r.composite == "2DVector") {
        v = Vec2(right - left, up - down);
        // Up and right together give (1, 1), normalised to about (0.71, 0.71), so diagonals are no
        // longer than straight directions. Zero is left out because normalising it divides by
        // zero.
        if (r.mode == 0 && v != Vec2(0)) v = glm::normalize(v);
      } else {
        v = Vec2(positive - negative, 0);
      }
    }
    const float size = glm::dot(v, v);
    // Squared lengths order the same as lengths: (0, 0.8) with 0.64 beats (0.6, 0) with 0.36. On a
    // tie the earlier binding stays.
    if (size > bestSize) {
      best = v;
      bestSize = size;
    }
  }
  return best;
}

void InputAction::fire(const Event& event, Phase phase, Vec2 value, double time) {
  InputSystem* system = map_->asset().system();
  event.fire(CallbackContext{this, phase, value, time}, system ? &system->log() : nullptr);
}

void InputAction::update(const InputDevices& devices, double time) {
  lastTime_ = time;
  const Vec2 before = value_;
  const Vec2 now = evaluate(devices);
  // Stored before any callback, so ReadValue on the action inside a handler already gives this
  // frame's value.
  value_ = now;
  const bool actuated = now != Vec2(0);
  // Every callback may disable this action; stop as soon as one does.
  auto go = [&](const Event& event, Phase phase, Vec2 value) {
    if (phase_ == Phase::Disabled) return false;
    fire(event, phase, value, time);
    return phase_ != Phase::Disabled;
  };

  auto cancel = [&] {
    phase_ = Phase::Canceled;
    go(canceled, Phase::Canceled, Vec2(0));
    // A handler may have disabled the action; setting Waiting regardless would bring it back to
    // life.
    if (phase_ == Phase::Canceled) phase_ = Phase::Waiting;
  };

  if (type_ == "PassThrough") {
    if (now != before) go(performed, Phase::Performed, now);
    return;
  }
  // The steps are separate ifs, so a full press within one frame fires started and performed in
  // the same update. Amounts 0.3, 0.8, 0.4, 0.9, 0 give started, performed, nothing, nothing,
  // canceled: dropping below half does not rearm the press.
  if (type_ == "Button") {
    const float amount = glm::length(now);
    if (phase_ == Phase::Waiting && actuated) {
      phase_ = Phase::Started;
      if (!go(started, Phase::Started, now)) return;
    }
    if (phase_ == Phase::Started && amount >= 0.5f) {
      phase_ = Phase::Performed;
      if (!go(performed, Phase::Performed, now)) return;
    }
    if (!actuated && (phase_ == Phase::Started || phase_ == Phase::Performed)) cancel();
    return;
  }
  if (phase_ == Phase::Waiting) {
    if (!actuated) return;
    phase_ = Phase::Started;
    if (!go(started, Phase::Started, now)) return;
    phase_ = Phase::Performed;
    go(performed, Phase::Performed, now);
  } else if (phase_ == Phase::Performed) {
    if (!actuated) {
      cancel();
    } else if (now != before) {
      go(performed, Phase::Performed, now);
    }
  }
}

template <>
Vec2 InputAction::ReadValue<Vec2>() const {
  return enabled() ? value_ : Vec2(0);
}

template <>
float InputAction::ReadValue<float>() const {
  // Checked before enabled(), so reading the wrong kind throws even while the action is disabled.
  if (isVector())
    throw std::logic_error(fmt::format("input action '{}' gives a Vector2, not a float", name_));
  return enabled() ? value_.x : 0.0f;
}

template <>
Vec2 InputAction::CallbackContext::ReadValue<Vec2>() const {
  return value;
}

template <>
float InputAction::CallbackContext::ReadValue<float>() const {
  if (action && action->isVector())
    throw std::logic_error(
        fmt::format("input action '{}' gives a Vector2, not a float", action->name()));
  return value.x;
}

}  // namespace tv

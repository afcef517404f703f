/*
 * Steps the registered animators by the frame's delta time and hands out controllers from a cache
 * keyed by name. Animators are held as plain pointers, so each must be removed before it is
 * destroyed. Controllers are shared pointers, so clearing the cache leaves holders unharmed.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/World.h"

namespace tv {

AnimatorSystem::AnimatorSystem(World& world) : EngineSystem(world) {}
AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::afterUpdate() {
  const float dt = static_cast<float>(world().time().deltaTime);
  // A listener may create or destroy animators; walk a copy and skip the removed.
  walking_ = animators_;
  for (Animator* a : walking_) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
    if (!a->isActiveAndEnabled() || a->gameObject().isDestroying()) continue;
    a->advance(dt);
  }
}

void AnimatorSystem::releaseUnusedAssets() {
  // A count of 1 means only this map holds the controller; the next request reloads it.
  std::erase_if(controllers_, [](const auto& e) { return e.second.use_count() == 1; });
}

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  auto c = AnimatorController::load(world(), name);
  // Not reached when load throws, so a failed name is tried again next time.
  controllers_.emplace(std::string(name), c);
  return c;
}

void AnimatorSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(&animator);
}

void AnimatorSystem::remove(Animator& animator) {
  std::erase(animators_, &animator);
}

}  // namespace tv

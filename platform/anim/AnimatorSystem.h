#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tv {

class Animator;
class AnimatorController;

// Advances every enabled animator once per frame, after the per-frame callbacks, by the
// scaled frame time (so a time scale of 0 freezes them), and keeps the loaded
// controllers shared between animators.
class AnimatorSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 200;
  explicit AnimatorSystem(World& world);
  ~AnimatorSystem() override;

  void afterUpdate() override;
  void releaseUnusedAssets() override;

  // Loads once per name; throws ContentError for a missing or broken asset.
  std::shared_ptr<const AnimatorController> controller(std::string_view name);

  void add(Animator& animator);
  void remove(Animator& animator);
  size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Animator*> animators_;
  std::vector<Animator*> walking_;  // afterUpdate's copy of animators_, kept for its capacity
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace tv

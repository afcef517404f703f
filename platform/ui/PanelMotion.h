#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tv {

// A panel that slides in from `slideOffset` (canvas units away from where content put
// it) and/or fades in when it opens, and back when it closes. It follows the bool
// `parameter` of an Animator on its object when it has one and the name is set, and
// SetOpen() otherwise; `inverted` reads the bool the other way round, for panels whose
// flag says "closed". Fully closed it is neither drawn nor hit (hideWhenClosed).
// The motion runs on unscaled time, so it works in a paused game.
class PanelMotion : public Component {
 public:
  std::string parameter;
  bool inverted = false;
  Vec2 slideOffset{0};
  bool fade = true;
  float duration = 0.25f;
  bool startOpen = false;
  bool hideWhenClosed = true;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetOpen(bool open) { open_ = open; }
  void Open() { open_ = true; }
  void Close() { open_ = false; }
  void Toggle() { open_ = !wantsOpen(); }
  // What it is heading for: the animator's parameter or the last SetOpen.
  bool wantsOpen() const;
  float progress() const { return progress_; }  // 0 closed .. 1 open
  float alpha() const;
  bool hidden() const { return hideWhenClosed && progress_ <= 0; }

 private:
  void apply();

  bool open_ = false;
  float progress_ = 0;
  Vec2 base_{0};
  bool started_ = false;
  bool startApplied_ = false;
};

}  // namespace tv

#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRect.h"

namespace tv {

// A touch stick: press inside its round background and drag. While held it writes the
// offset from the centre, -1..1 on each axis (up positive) and at most 1 long, to the
// stick path `path` of the input devices every frame; on release it writes zero once
// and the handle returns. `range` is the distance for a full deflection (canvas units;
// 0: half the background's smaller side). `handle` defaults to the first child.
class OnScreenStick : public Component, public PointerHandler {
 public:
  std::string path = "move";
  float range = 0;
  ObjectHandle handle;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  Vec2 value() const { return value_; }
  bool held() const { return held_; }

  unsigned pointerEvents() const override;
  bool dragsAtOnce() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override { follow(e.position); }
  void onPointerUp(const PointerEvent&) override { release(); }
  void onEndDrag(const PointerEvent&) override { release(); }

 private:
  void follow(Vec2 pixel);
  void release();
  void placeHandle();
  float reach(const UiRect& local) const;

  Vec2 value_{0};
  bool held_ = false;
  Vec2 handleBase_{0};
};

}  // namespace tv

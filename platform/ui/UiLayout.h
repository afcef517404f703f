#pragma once

#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

namespace tv {

class Canvas;
class GameObject;

// The resolved placement of one UI object: its local rectangle, how local units map to
// its canvas, and the canvas (null for an object under no canvas, laid out over the
// window at scale 1).
struct UiFrame {
  UiRect local;
  UiAffine toCanvas;
  const Canvas* canvas = nullptr;
  UiRect canvasRect() const { return toCanvas.apply(local); }
  bool operator==(const UiFrame&) const = default;
};

// Rect-transform layout shared by the system's per-frame walk and by queries of single
// objects.
class UiLayout {
 public:
  // The frame of a root canvas, or of the window for objects under no canvas.
  static UiFrame rootFrame(const Canvas* canvas, const GameObject& any);
  // The frame of `object` given its parent's.
  static UiFrame child(const GameObject& object, const UiFrame& parent);
  // Walks up to the root canvas; O(depth).
  static UiFrame resolve(const GameObject& object);

  static float scaleOf(const Canvas* canvas);
  static Vec2 canvasToScreen(const Canvas* canvas, const GameObject& any, Vec2 p);
  static Vec2 screenToCanvas(const Canvas* canvas, const GameObject& any, Vec2 px);
  static UiRect canvasToScreen(const Canvas* canvas, const GameObject& any, const UiRect& r);
};

}  // namespace tv

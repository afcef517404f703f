#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiAffine.h"
#include "platform/ui/UiRect.h"

namespace tv {

class Canvas;

// Where a UI object sits inside its parent's rectangle, in canvas units with y up.
// The anchors are fractions of the parent's rectangle; with equal anchors the object has
// the size `sizeDelta` and its pivot sits `anchoredPosition` away from the anchor point;
// with spread anchors `sizeDelta` is added to the anchored span. The object's transform
// scale (x, y) scales it and its children about the pivot.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100, 100};

  // This object's rectangle within the parent's, both in the parent's local units.
  UiRect layoutIn(const UiRect& parent) const;
  // The mapping of this object's local units to canvas units, given its rectangle and
  // the parent's mapping.
  UiAffine localToCanvas(const UiRect& local, const UiAffine& parentToCanvas) const;

  // Resolved through the parents on each call.
  UiRect rect() const;        // local rectangle (before scaling) in canvas units
  UiRect canvasRect() const;  // on its canvas, scales applied
  UiRect screenRect() const;  // window pixels, top-left origin
  Vec2 size() const { return rect().size(); }
  Canvas* canvas() const;

  // Stretches over the whole parent.
  void stretch();
  // Moves anchoredPosition so that the pivot lands on a canvas point / a window pixel.
  void setCanvasPosition(Vec2 canvasPoint);
  void setScreenPosition(Vec2 pixel);
};

}  // namespace tv

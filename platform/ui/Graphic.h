#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tv {

template <typename T>
class TypeBuilder;
class UiPainter;
struct UiFrame;

// Something the UI draws: an image or a text. The topmost raycast target under the
// pointer receives its events.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  // Adds this graphic's triangles; `alpha` is the product of the groups above it.
  virtual void paint(UiPainter& painter, const UiFrame& frame, float alpha) = 0;

  static void describe(TypeBuilder<Graphic>& t);
};

}  // namespace tv

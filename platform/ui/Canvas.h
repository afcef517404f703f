#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

namespace tv {

// The root of a screen-space UI tree. Laid out at a reference resolution and scaled with
// the window: the scale follows the window's width, its height, or a blend of the two
// (matchWidthOrHeight 0 = width, 1 = height), on a logarithmic scale so that a window
// twice as wide and half as high keeps scale 1 at 0.5.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;  // higher draws on top and takes the pointer first
  // False for a canvas that reads keys and pads itself: the menu focus (UiNavigator)
  // leaves its controls alone, though it still covers what lies under it.
  bool keyNavigation = true;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Canvas units to window pixels.
  float scaleFactor() const;
  // The whole window in canvas units, origin at the bottom left.
  UiRect rect() const;
  // No other canvas above it: it lays out its own tree.
  bool isRoot() const;
};

}  // namespace tv

#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

namespace tv {

// Scale then offset, per axis: how a rect transform's local space maps to its canvas.
// UI objects scale but never rotate.
struct UiAffine {
  Vec2 scale{1};
  Vec2 offset{0};

  Vec2 apply(Vec2 p) const { return p * scale + offset; }
  Vec2 applyInverse(Vec2 p) const { return (p - offset) / scale; }
  UiRect apply(const UiRect& r) const {
    const Vec2 a = apply(r.min), b = apply(r.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  // This mapping applied after `inner`.
  UiAffine after(const UiAffine& inner) const {
    return {scale * inner.scale, scale * inner.offset + offset};
  }
  // A scale of `s` about the point `pivot`.
  static UiAffine scaleAbout(Vec2 pivot, Vec2 s) { return {s, pivot - pivot * s}; }
  bool operator==(const UiAffine&) const = default;
};

}  // namespace tv

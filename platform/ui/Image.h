#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiEnumCodec.h"
#include "platform/ui/UiRect.h"

namespace tv {

// How much of an image shows: none (all of it), a horizontal or vertical part from the
// fill origin, or a pie from the origin around the centre.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

template <>
struct Codec<FillMethod> {
  static void read(const json& j, FillMethod& v, LoadContext& ctx, const std::string& p) {
    NamedEnumCodec<FillMethod, 4>::read(j, v, ctx, p,
                                        {"None", "Horizontal", "Vertical", "Radial360"});
  }
  static json write(const FillMethod& v) { return static_cast<int>(v); }
};

// A rectangle of colour, optionally a sprite (content/sprites/NAME.png) and optionally
// with rounded corners, showing a fraction of itself by its fill.
//
// fillOrigin: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
// 1 right, 2 top, 3 left.
class Image : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float cornerRadius = 0;  // canvas units

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1, so a bar drained below empty refills from empty.
  void setFillAmount(float amount);

  void Awake() override { setFillAmount(fillAmount_); }
  void paint(UiPainter& painter, const UiFrame& frame, float alpha) override;

  // Triangles (three points each) covering the visible part of `rect`.
  static void shape(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                    float cornerRadius, std::vector<Vec2>& triangles);

  // Triangles of a band `width` wide around the outside of `rect`, following its corners.
  static void ring(const UiRect& rect, float cornerRadius, float width,
                   std::vector<Vec2>& triangles);

  static float Image::*fillAmountField() { return &Image::fillAmount_; }

 private:
  float fillAmount_ = 1;
  // The triangles of the last paint and what they were made from: a still image is not
  // cut into triangles again every frame.
  struct ShapeKey {
    UiRect rect;
    FillMethod method = FillMethod::None;
    int origin = 0;
    bool clockwise = true;
    float amount = -1;
    float radius = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  ShapeKey shapeKey_;
  std::vector<Vec2> scratch_;
};

}  // namespace tv

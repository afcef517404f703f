/*
 * Builds the triangles of a coloured or sprited rectangle and hands them to the painter. An
 * outline polygon is made first, then cut by the fill (a half-plane for the straight fills, a pie
 * for the radial one) and split into triangles. Painting keeps the last triangles together with
 * the key they were made from, and rebuilds them only when the key differs. The cutting relies on
 * the outline being convex.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Registry.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"

namespace tv {

namespace {

constexpr int kCornerSegments = 6;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// The outline, counter-clockwise (y up).
std::vector<Vec2> outline(const UiRect& r, float radius) {
  // The radius is capped at half the smaller side, so neighbouring corners cannot overlap: a 100
  // by 40 rectangle asked for 30 gets 20.
  const float rad = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) * 0.5f);
  if (rad <= 0) return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  std::vector<Vec2> pts;
  pts.reserve(4 * (kCornerSegments + 1));
  const Vec2 centres[4] = {{r.min.x + rad, r.min.y + rad},
                           {r.max.x - rad, r.min.y + rad},
                           {r.max.x - rad, r.max.y - rad},
                           {r.min.x + rad, r.max.y - rad}};
  for (int c = 0; c < 4; ++c) {
    // Corner c starts at 180 degrees plus c quarter turns, so the bottom-left arc runs from 180 to
    // 270 degrees. Both ends of an arc are included, which makes 28 points in all.
    const float start = std::numbers::pi_v<float> + static_cast<float>(c) * kTau / 4;
    for (int s = 0; s <= kCornerSegments; ++s) {
      const float a = start + kTau / 4 * static_cast<float>(s) / kCornerSegments;
      pts.push_back(centres[c] + rad * Vec2(std::cos(a), std::sin(a)));
    }
  }
  return pts;
}

void fan(const std::vector<Vec2>& poly, std::vector<Vec2>& out) {
  // A polygon of n points gives n - 2 triangles around its first point; fewer than three points
  // give none.
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    out.push_back(poly[0]);
    out.push_back(poly[i]);
    out.push_back(poly[i + 1]);
  }
}

// Keeps the part of a convex polygon where dot(p, n) <= d.
std::vector<Vec2> clip(const std::vector<Vec2>& poly, Vec2 n, float d) {
  std::vector<Vec2> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const float fa = glm::dot(a, n) - d, fb = glm::dot(b, n) - d;
    if (fa <= 0) out.push_back(a);
    // The test is strict because a point on the line was already kept above; an edge that only
    // touches it adds no duplicate. With fa = -3 and fb = 1 the cut lies 3/4 of the way from a to
    // b.
    if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0)) out.push_back(a + (b - a) * (fa / (fa - fb)));
  }
  return out;
}

// Where a ray from `c` (inside the convex polygon) leaves it.
Vec2 exitPoint(const std::vector<Vec2>& poly, Vec2 c, Vec2 dir) {
  float best = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], e = poly[(i + 1) % poly.size()] - a;
    const float den = dir.x * e.y - dir.y * e.x;
    // Solving c + t * dir = a + u * e divides by this cross product, which vanishes for an edge
    // parallel to the ray.
    if (std::abs(den) < 1e-9f) continue;
    const Vec2 ac = a - c;
    const float t = (ac.x * e.y - ac.y * e.x) / den;
    const float u = (ac.x * dir.y - ac.y * dir.x) / den;
    // The slack on u lets a ray through a corner still hit an adjoining edge despite rounding.
    if (t > 0 && u >= -1e-5f && u <= 1 + 1e-5f) best = best == 0 ? t : std::min(best, t);
  }
  return c + dir * best;
}

}  // namespace

void Image::setFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::shape(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                  float cornerRadius, std::vector<Vec2>& out) {
  if (rect.empty()) return;
  const float f = method == FillMethod::None ? 1.0f : std::clamp(amount, 0.0f, 1.0f);
  if (f <= 0) return;
  const std::vector<Vec2> poly = outline(rect, cornerRadius);
  if (f >= 1) return fan(poly, out);
  switch (method) {
    case FillMethod::Horizontal:
      // clip() keeps the side below d, so origin 1 negates both sides: a quarter of the span 0 to
      // 100 keeps -x <= -75, that is x >= 75.
      return origin == 1 ? fan(clip(poly, {-1, 0}, -(rect.max.x - f * rect.width())), out)
                         : fan(clip(poly, {1, 0}, rect.min.x + f * rect.width()), out);
    case FillMethod::Vertical:
      return origin == 1 ? fan(clip(poly, {0, -1}, -(rect.max.y - f * rect.height())), out)
                         : fan(clip(poly, {0, 1}, rect.min.y + f * rect.height()), out);
    case FillMethod::Radial360: {
      const Vec2 c = rect.center();
      // Origins 0 to 3 become -90, 0, 90 and 180 degrees.
      const float start = kTau / 4 * static_cast<float>(std::clamp(origin, 0, 3) - 1);
      const float sweep = f * kTau;
      const float dirSign = clockwise ? -1.0f : 1.0f;
      auto offsetOf = [&](Vec2 p) {
        const float a = std::atan2(p.y - c.y, p.x - c.x);
        // The angle swept from the start to p in the fill's direction. fmod keeps the sign of its
        // dividend, hence the added turn: clockwise from 90 degrees, a point at 135 gives -45 and
        // so 315.
        float o = std::fmod(dirSign * (a - start), kTau);
        return o < 0 ? o + kTau : o;
      };
      std::vector<std::pair<float, Vec2>> inside;
      for (const Vec2& p : poly)
        if (const float o = offsetOf(p); o > 1e-6f && o < sweep) inside.emplace_back(o, p);
      // The outline begins at its own first corner and runs counter-clockwise whatever the fill
      // does, so the points are put in sweep order before they join the rim.
      std::sort(inside.begin(), inside.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<Vec2> rim;
      rim.push_back(exitPoint(poly, c, {std::cos(start), std::sin(start)}));
      for (const auto& [o, p] : inside) rim.push_back(p);
      const float end = start + dirSign * sweep;
      rim.push_back(exitPoint(poly, c, {std::cos(end), std::sin(end)}));
      for (size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back(c);
        out.push_back(rim[i]);
        out.push_back(rim[i + 1]);
      }
      return;
    }
    case FillMethod::None:
      return fan(poly, out);
  }
}

void Image::ring(const UiRect& rect, float cornerRadius, float width, std::vector<Vec2>& out) {
  if (rect.empty() || width <= 0) return;
  // Both outlines round their corners, so they have the same number of points.
  const float inner =
      std::min(std::max(cornerRadius, 0.01f), std::min(rect.width(), rect.height()) * 0.5f);
  const std::vector<Vec2> in = outline(rect, inner);
  // Growing the radius by the band's width keeps the corner centres where they were, so the band
  // is equally wide around the corners.
  const std::vector<Vec2> ex =
      outline({rect.min - Vec2(width), rect.max + Vec2(width)}, inner + width);
  if (in.size() != ex.size()) return;
  for (size_t i = 0; i < in.size(); ++i) {
    const size_t j = (i + 1) % in.size();
    out.insert(out.end(), {in[i], ex[i], ex[j], in[i], ex[j], in[j]});
  }
}

void Image::paint(UiPainter& painter, const UiFrame& frame, float alpha) {
  const UiRect r = frame.canvasRect();
  // Colour, alpha and sprite stay out of the key because they don't affect the triangles; a fading
  // image reuses them.
  const ShapeKey key{
      r, fillMethod, fillOrigin, fillClockwise, fillAmount_, cornerRadius * frame.toCanvas.scale.y};
  if (!(key == shapeKey_)) {
    shapeKey_ = key;
    scratch_.clear();
    shape(r, fillMethod, fillOrigin, fillClockwise, fillAmount_, key.radius, scratch_);
  }
  Color c = color;
  c.a *= alpha;
  painter.triangles(scratch_, c, sprite.empty() ? 0 : painter.sprite(sprite), r);
}

TV_COMPONENT(Image) {
  t.inherit<Graphic>(&Graphic::describe);
  t.field("sprite", &Image::sprite);
  t.field("fillMethod", &Image::fillMethod);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("fillClockwise", &Image::fillClockwise);
  // Registered by member pointer, which bypasses the clamp in setFillAmount(); Awake() applies it.
  t.field("fillAmount", Image::fillAmountField());
  t.field("cornerRadius", &Image::cornerRadius);
}

}  // namespace tv

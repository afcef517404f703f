/*
 * Converts shapes from canvas units, where y grows upwards, to window pixels, where it grows
 * downwards, and appends them to the mesh as triangles. The scale, height and clip last set stay
 * in force for later shapes. Each shape first has the mesh open a batch for its texture and clip,
 * because adding a vertex counts it in the last batch.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GlyphAtlas.h"

namespace tv {

UiPainter::UiPainter(UiMesh& mesh, GlyphAtlas& atlas, SpriteLookup sprites)
    : mesh_(mesh), atlas_(atlas), sprites_(std::move(sprites)) {}

void UiPainter::setCanvas(float pixelsPerUnit, float screenHeight) {
  scale_ = pixelsPerUnit;
  height_ = screenHeight;
}

// The clip is kept in pixels, so setCanvas has to run first. Flipping y swaps the corners: at
// scale 2 and height 720, canvas (10, 20) to (110, 70) gives y 680 and 580, sorted to (20, 580) to
// (220, 680).
void UiPainter::setClip(const std::optional<UiRect>& canvasClip) {
  clipped_ = canvasClip.has_value();
  if (clipped_) {
    const Vec2 a = toScreen(canvasClip->min), b = toScreen(canvasClip->max);
    scissor_ = {glm::min(a, b), glm::max(a, b)};
  }
}

uint32_t UiPainter::pack(Color c) {
  auto byte = [](float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void UiPainter::use(int texture) {
  mesh_.use(texture, clipped_, scissor_);
}

void UiPainter::triangles(const std::vector<Vec2>& points, Color color, int texture,
                          const UiRect& uvSpan) {
  if (points.empty() || color.a <= 0) return;
  use(texture);
  const uint32_t rgba = pack(color);
  // Keeps the division below finite when the span has no width or height.
  const Vec2 span = glm::max(uvSpan.size(), Vec2(1e-6f));
  for (const Vec2& p : points) {
    Vec2 uv = atlas_.whiteUv();
    if (texture != 0) {
      const Vec2 t = (p - uvSpan.min) / span;
      uv = {t.x, 1 - t.y};  // sprite rows run top down
    }
    mesh_.add({toScreen(p), uv, rgba});
  }
}

void UiPainter::atlasQuad(const UiRect& r, Vec2 uv0, Vec2 uv1, Color color) {
  if (color.a <= 0) return;
  use(0);
  const uint32_t rgba = pack(color);
  const Vec2 tl = toScreen({r.min.x, r.max.y}), br = toScreen({r.max.x, r.min.y});
  const UiVertex a{tl, uv0, rgba}, b{{br.x, tl.y}, {uv1.x, uv0.y}, rgba}, c{br, uv1, rgba},
      d{{tl.x, br.y}, {uv0.x, uv1.y}, rgba};
  for (const UiVertex& v : {a, b, c, a, c, d}) mesh_.add(v);
}

void UiPainter::solidQuad(const UiRect& r, Color color) {
  const Vec2 w = atlas_.whiteUv();
  atlasQuad(r, w, w, color);
}

}  // namespace tv

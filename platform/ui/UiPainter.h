#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

namespace tv {

class Canvas;
class GlyphAtlas;

// Turns graphics' shapes, given in canvas units, into the frame's window-pixel mesh.
class UiPainter {
 public:
  // Name to texture id (0 when there is no such sprite).
  using SpriteLookup = std::function<int(const std::string&)>;

  UiPainter(UiMesh& mesh, GlyphAtlas& atlas, SpriteLookup sprites = {});

  void setCanvas(float pixelsPerUnit, float screenHeight);
  void setClip(const std::optional<UiRect>& canvasClip);
  float pixelsPerUnit() const { return scale_; }
  GlyphAtlas& atlas() { return atlas_; }
  int sprite(const std::string& name) { return sprites_ ? sprites_(name) : 0; }

  // Triangles, three points each, in canvas units. `texture` 0 paints plain colour;
  // a sprite maps `uvSpan` (canvas units) onto the whole sprite.
  void triangles(const std::vector<Vec2>& points, Color color, int texture, const UiRect& uvSpan);
  // A textured rectangle from the atlas: uv0 at its top-left corner, uv1 at bottom-right.
  void atlasQuad(const UiRect& canvasRect, Vec2 uv0, Vec2 uv1, Color color);
  void solidQuad(const UiRect& canvasRect, Color color);

  static uint32_t pack(Color c);

 private:
  Vec2 toScreen(Vec2 p) const { return {p.x * scale_, height_ - p.y * scale_}; }
  void use(int texture);

  UiMesh& mesh_;
  GlyphAtlas& atlas_;
  SpriteLookup sprites_;
  float scale_ = 1;
  float height_ = 720;
  bool clipped_ = false;
  UiRect scissor_;
};

}  // namespace tv

#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

namespace tv {

struct UiVertex {
  Vec2 position;  // window pixels, top-left origin
  Vec2 uv;
  uint32_t rgba;  // bytes r, g, b, a in memory order
};

// Consecutive triangles that share a texture and a clip rectangle.
struct UiBatch {
  int texture = 0;  // 0: the glyph atlas (single channel); above 0: a sprite (rgba)
  bool clipped = false;
  UiRect scissor;  // window pixels, when clipped
  uint32_t first = 0;
  uint32_t count = 0;
};

// One frame of UI triangles, in draw order.
class UiMesh {
 public:
  std::vector<UiVertex> vertices;
  std::vector<UiBatch> batches;

  void clear() {
    vertices.clear();
    batches.clear();
  }
  // Opens a new batch when the texture or the clip differ from the current one.
  void use(int texture, bool clipped, const UiRect& scissor) {
    if (!batches.empty()) {
      const UiBatch& b = batches.back();
      if (b.texture == texture && b.clipped == clipped && (!clipped || b.scissor == scissor))
        return;
      if (b.count == 0) batches.pop_back();
    }
    batches.push_back({texture, clipped, scissor, static_cast<uint32_t>(vertices.size()), 0});
  }
  void add(const UiVertex& v) {
    vertices.push_back(v);
    ++batches.back().count;
  }
};

}  // namespace tv

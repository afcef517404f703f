#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

namespace tv {

class FontLibrary;

// Rendered glyphs packed into one single-channel image, in memory; the renderer uploads
// the rows that changed. Glyphs are rendered at a few pixel sizes (near sizes share one)
// and scaled to the exact size when drawn. A corner of the image is solid white, for
// plain shapes drawn from the same texture.
class GlyphAtlas {
 public:
  struct Entry {
    Vec2 uv0{0}, uv1{0};
    Vec2 size{0};     // bitmap pixels
    Vec2 bearing{0};  // from the pen: x right, y up to the bitmap's top
    int pixelSize = 0;
  };

  explicit GlyphAtlas(FontLibrary& fonts, int size = 2048);

  // The size actually rendered for a glyph wanted at `pixels` per em.
  static int renderSize(float pixels);
  Entry glyph(int face, uint32_t index, float pixels, bool bold);
  Vec2 whiteUv() const { return whiteUv_; }

  int size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Rows changed since the last call; false when none.
  bool takeDirtyRows(int& first, int& last);
  int resets() const { return resets_; }

 private:
  void reset();
  bool place(int w, int h, int& x, int& y);

  FontLibrary& fonts_;
  int size_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, Entry> entries_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  int dirtyFirst_ = -1, dirtyLast_ = -1;
  int resets_ = 0;
  Vec2 whiteUv_{0};
};

}  // namespace tv

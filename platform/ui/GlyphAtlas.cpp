/*
 * Renders glyphs into one image with a byte per pixel, packed left to right in rows, and caches
 * where each landed. When the image is full everything is cleared, so entries obtained before
 * resets() changed no longer point at their glyphs. Changed rows gather in one range, which
 * takeDirtyRows() hands over and empties.
 */
#include "platform/ui/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>

#include "platform/ui/FontLibrary.h"

namespace tv {

namespace {

constexpr int kPadding = 1;
constexpr int kWhite = 4;
constexpr int kLargestRendered = 192;  // bigger texts scale this up rather than fill the atlas

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size) : fonts_(fonts), size_(size) {
  reset();
}

int GlyphAtlas::renderSize(float pixels) {
  int p = std::max(1, static_cast<int>(std::lround(pixels)));
  // The steps widen with size, and a large size passes through several: 50 becomes 52, 100 becomes
  // 104, and 130 goes through 132 and 136 to 144.
  if (p > 32) p = (p + 2) / 4 * 4;
  if (p > 64) p = (p + 4) / 8 * 8;
  if (p > 128) p = (p + 8) / 16 * 16;
  return std::min(p, kLargestRendered);
}

void GlyphAtlas::reset() {
  pixels_.assign(static_cast<size_t>(size_) * size_, 0);
  entries_.clear();
  for (int y = 0; y < kWhite; ++y)
    for (int x = 0; x < kWhite; ++x) pixels_[static_cast<size_t>(y) * size_ + x] = 255;
  // The centre of the white block, so filtering does not blend in neighbouring pixels.
  whiteUv_ = Vec2(kWhite * 0.5f / static_cast<float>(size_));
  cursorX_ = kWhite + kPadding;
  cursorY_ = 0;
  rowHeight_ = kWhite;
  // Clearing touched every row, so the whole image counts as changed.
  dirtyFirst_ = 0;
  dirtyLast_ = size_ - 1;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  // Too big even for an empty image; refused before the cursor moves.
  if (w + kPadding > size_ || h + kPadding > size_) return false;
  if (cursorX_ + w + kPadding > size_) {
    cursorX_ = 0;
    cursorY_ += rowHeight_ + kPadding;
    rowHeight_ = 0;
  }
  if (cursorY_ + h + kPadding > size_) return false;
  x = cursorX_;
  y = cursorY_;
  cursorX_ += w + kPadding;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

GlyphAtlas::Entry GlyphAtlas::glyph(int face, uint32_t index, float pixels, bool bold) {
  const int px = renderSize(pixels);
  // The fields do not overlap: index in bits 0 to 31, bold at 43, size from 44, face from 56. The
  // size is at most 192, so it fits its 12 bits.
  const uint64_t key = (static_cast<uint64_t>(face & 0xff) << 56) |
                       (static_cast<uint64_t>(px & 0xfff) << 44) |
                       (static_cast<uint64_t>(bold) << 43) | index;
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;

  Entry e;
  e.pixelSize = px;
  FT_Face f = fonts_.face(face);
  // A failure is cached as an entry of zero size, so it is not tried again until the next reset.
  if (!f || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px)) != 0 ||
      FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
    return entries_.emplace(key, e).first->second;
  if (bold) FT_GlyphSlot_Embolden(f->glyph);
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return entries_.emplace(key, e).first->second;
  const FT_Bitmap& bm = f->glyph->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  e.bearing = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(f->glyph->bitmap_top)};
  // A blank such as a space has no bitmap: it takes no room and keeps size zero.
  if (w > 0 && h > 0) {
    int x = 0, y = 0;
    if (!place(w, h, x, y)) {
      // Full: start over; the glyphs of the current frame are rendered again as needed.
      ++resets_;
      reset();
      if (!place(w, h, x, y)) return e;
    }
    for (int row = 0; row < h; ++row) {
      // Rows are pitch bytes apart, which may be more than the width, so only w bytes of each are
      // copied.
      const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
      std::copy(src, src + w, pixels_.begin() + static_cast<ptrdiff_t>(y + row) * size_ + x);
    }
    // -1 means no changed rows, which min() would wrongly keep as the first row; max() below needs
    // no such care.
    dirtyFirst_ = dirtyFirst_ < 0 ? y : std::min(dirtyFirst_, y);
    dirtyLast_ = std::max(dirtyLast_, y + h - 1);
    const float s = static_cast<float>(size_);
    e.size = {static_cast<float>(w), static_cast<float>(h)};
    e.uv0 = {static_cast<float>(x) / s, static_cast<float>(y) / s};
    e.uv1 = {static_cast<float>(x + w) / s, static_cast<float>(y + h) / s};
  }
  return entries_.emplace(key, e).first->second;
}

bool GlyphAtlas::takeDirtyRows(int& first, int& last) {
  if (dirtyFirst_ < 0) return false;
  first = dirtyFirst_;
  last = dirtyLast_;
  dirtyFirst_ = dirtyLast_ = -1;
  return true;
}

}  // namespace tv

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UiRect.h"

namespace tv {

class FontLibrary;

// Where a text sits in its rectangle: vertical band, then horizontal.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextStyle {
  float fontSize = 14;  // canvas units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines that overflow the rectangle's width
  float lineSpacing = 1;
};

struct LaidGlyph {
  char32_t codepoint = 0;
  int face = -1;  // -1: no font has it (drawn as a box)
  uint32_t index = 0;
  Vec2 pen{0};  // baseline origin, in the rectangle's units
  float advance = 0;
};

struct TextLine {
  int first = 0;  // into glyphs
  int count = 0;
  float width = 0;
  float baseline = 0;
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;  // spaces included, line breaks not
  std::vector<TextLine> lines;
  int glyphCount = 0;     // visible characters drawn from a real glyph
  int missingCount = 0;   // characters no font has
  Vec2 preferredSize{0};  // widest line by the height of all lines
};

// Lays a UTF-8 text out into lines: "\n" breaks, and with wrapping a line breaks at the
// last space or between two East Asian characters (never before closing punctuation or
// a small kana) that keeps it within the width. No kerning. Works without any window.
class TextLayout {
 public:
  static TextLayoutResult layout(std::string_view utf8, const TextStyle& style, const UiRect& rect);
  static TextLayoutResult layout(std::string_view utf8, const TextStyle& style, const UiRect& rect,
                                 FontLibrary& fonts);
};

}  // namespace tv

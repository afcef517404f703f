/*
 * Breaks a decoded text into lines, then places their glyphs in the rectangle. The first pass only
 * collects views into the local UTF-32 string and their widths, because vertical alignment needs
 * the number of lines before any baseline can be set. The second pass walks those lines from the
 * top down, y pointing up, and writes glyphs and line ranges to the result. Both passes take
 * advances from the same helper, so the measured widths match the pen steps.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Utf8.h"

namespace tv {

namespace {

bool isEastAsian(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a Japanese line may not start with.
bool mayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kNoStart =
      U"、。，．・：；？！ー）」』】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々,.!?:;)]}%";
  return kNoStart.find(c) != std::u32string_view::npos;
}

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// Needs i >= 1. A space never starts a line, and after a space any character may, even closing
// punctuation. In "AB 漢字。" a line can break before 漢 and 字, but not before B or 。.
bool canBreakBefore(std::u32string_view p, size_t i) {
  const char32_t prev = p[i - 1], cur = p[i];
  if (isSpace(cur)) return false;
  if (isSpace(prev)) return true;
  return (isEastAsian(cur) || isEastAsian(prev)) && !mayNotStartLine(cur);
}

}  // namespace

TextLayoutResult TextLayout::layout(std::string_view utf8, const TextStyle& style,
                                    const UiRect& rect) {
  return layout(utf8, style, rect, FontLibrary::shared());
}

TextLayoutResult TextLayout::layout(std::string_view utf8, const TextStyle& style,
                                    const UiRect& rect, FontLibrary& fonts) {
  TextLayoutResult out;
  std::u32string text = decodeUtf8(utf8);
  std::erase(text, U'\r');
  const float fs = std::max(0.0f, style.fontSize);
  const float maxWidth = style.wrap ? rect.width() : 0;
  auto advanceOf = [&](char32_t c) {
    return (c == U'\t' ? fonts.glyph(U' ').advance * 4 : fonts.glyph(c).advance) * fs;
  };

  std::vector<std::pair<std::u32string_view, float>> lines;  // text of each line, width
  std::u32string_view all(text);
  size_t paragraphStart = 0;
  // `<=` lets an empty text, or one ending in a line break, still produce a last empty line. The
  // search then moves past the end and stops.
  while (paragraphStart <= all.size()) {
    size_t nl = all.find(U'\n', paragraphStart);
    if (nl == std::u32string_view::npos) nl = all.size();
    const std::u32string_view p = all.substr(paragraphStart, nl - paragraphStart);
    size_t start = 0;
    do {
      float width = 0;
      size_t lastBreak = std::u32string_view::npos;
      size_t end = p.size();
      for (size_t i = start; i < p.size(); ++i) {
        if (i > start && canBreakBefore(p, i)) lastBreak = i;
        const float adv = advanceOf(p[i]);
        // Spaces may hang over the edge, since they are trimmed below. `i > start` keeps at least
        // one character on the line however narrow the rectangle is, so the loop always advances.
        // Without a break point a long word is cut here. A maxWidth of zero or less turns wrapping
        // off.
        if (maxWidth > 0 && i > start && !isSpace(p[i]) && width + adv > maxWidth + 1e-3f) {
          end = lastBreak != std::u32string_view::npos ? lastBreak : i;
          break;
        }
        width += adv;
      }
      // Trailing spaces must not count in the width, or centred and right-aligned lines would
      // shift to the left. The width is summed again because `width` may include characters past
      // the break.
      size_t trimmed = end;
      while (trimmed > start && isSpace(p[trimmed - 1])) --trimmed;
      float w = 0;
      for (size_t i = start; i < trimmed; ++i) w += advanceOf(p[i]);
      lines.emplace_back(p.substr(start, trimmed - start), w);
      start = end;
      while (start < p.size() && isSpace(p[start])) ++start;
    } while (start < p.size());
    paragraphStart = nl + 1;
  }

  const int n = static_cast<int>(lines.size());
  const float ascent = fonts.ascender() * fs;
  const float descent = fonts.descender() * fs;
  const float lineHeight = fonts.lineHeight() * fs * style.lineSpacing;
  // Line spacing applies only between baselines: three lines with ascent 8, descent -2 and line
  // height 12 take 10 + 2 * 12 = 34.
  const float blockHeight = n > 0 ? (ascent - descent) + static_cast<float>(n - 1) * lineHeight : 0;
  // Relies on the order of TextAnchor: MiddleRight is 5, giving row 1 and column 2.
  const int row = static_cast<int>(style.alignment) / 3;
  const int column = static_cast<int>(style.alignment) % 3;
  float top = rect.max.y;
  if (row == 1) top = rect.center().y + blockHeight * 0.5f;
  if (row == 2) top = rect.min.y + blockHeight;

  float widest = 0;
  for (int k = 0; k < n; ++k) {
    const auto& [s, width] = lines[k];
    widest = std::max(widest, width);
    TextLine line;
    line.first = static_cast<int>(out.glyphs.size());
    line.width = width;
    line.baseline = top - ascent - static_cast<float>(k) * lineHeight;
    float x = rect.min.x;
    if (column == 1) x = rect.center().x - width * 0.5f;
    if (column == 2) x = rect.max.x - width;
    for (char32_t c : s) {
      LaidGlyph g;
      g.codepoint = c;
      const FontLibrary::Glyph& fg = fonts.glyph(c == U'\t' ? U' ' : c);
      g.face = fg.face;
      g.index = fg.index;
      g.pen = {x, line.baseline};
      g.advance = advanceOf(c);
      x += g.advance;
      // Spaces are stored as glyphs but counted neither as drawn nor as missing.
      if (!isSpace(c)) {
        if (g.face < 0)
          ++out.missingCount;
        else
          ++out.glyphCount;
      }
      out.glyphs.push_back(g);
    }
    line.count = static_cast<int>(out.glyphs.size()) - line.first;
    out.lines.push_back(line);
  }
  out.preferredSize = {widest, blockHeight};
  return out;
}

}  // namespace tv

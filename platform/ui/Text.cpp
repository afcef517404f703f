/*
 * Turns a string into placed glyphs and paints them as quads. layout() and paint() both go through
 * layoutIn(), which holds a single cached result and works it out again only when the key differs.
 * Glyph positions stay in the object's local units; paint() applies the frame's mapping and asks
 * the atlas for a matching bitmap size, so a changed mapping alone needs no new layout.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiSystem.h"

namespace tv {

const TextLayoutResult& Text::layout() {
  return layoutIn(UiLayout::resolve(gameObject()).local);
}

const TextLayoutResult& Text::layoutIn(const UiRect& local) {
  // `bold` is left out because the layout does not depend on it: it only selects the bitmap in
  // paint(). The string is compared last, after the cheaper fields.
  const bool same = key_.fontSize == fontSize && key_.alignment == alignment && key_.wrap == wrap &&
                    key_.lineSpacing == lineSpacing && key_.rect == local && key_.text == text;
  if (same) return layout_;
  key_ = {text, fontSize, alignment, wrap, lineSpacing, local};
  TextStyle style;
  style.fontSize = static_cast<float>(fontSize);
  style.alignment = alignment;
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  layout_ = TextLayout::layout(text, style, local);
  // Reached only after a new layout, so an unchanged text does not report its missing glyphs again
  // every frame.
  if (layout_.missingCount > 0)
    if (UiSystem* ui = world().findSystem<UiSystem>()) ui->noteMissingGlyphs(*this, layout_);
  return layout_;
}

void Text::paint(UiPainter& painter, const UiFrame& frame, float alpha) {
  const TextLayoutResult& l = layoutIn(frame.local);
  if (l.glyphs.empty()) return;
  Color c = color;
  c.a *= alpha;
  if (c.a <= 0) return;
  const float fs = static_cast<float>(fontSize);
  // Glyph size in pixels: fontSize 14 at scale 2 with 1.5 pixels per unit gives 42.
  const float pixels = fs * frame.toCanvas.scale.y * painter.pixelsPerUnit();
  if (pixels < 0.5f) return;
  GlyphAtlas& atlas = painter.atlas();
  for (const LaidGlyph& g : l.glyphs) {
    if (g.face < 0) {
      // No font has it: an empty box, as a sign for whoever reads the screen.
      const float t = fs * 0.06f;
      // With fontSize 50 and an advance of 30 the box spans 3 to 27 from the pen and is 35 high,
      // with sides 3 thick.
      const UiRect box{{g.pen.x + fs * 0.06f, g.pen.y},
                       {g.pen.x + g.advance - fs * 0.06f, g.pen.y + fs * 0.7f}};
      const UiRect sides[4] = {{box.min, {box.max.x, box.min.y + t}},
                               {{box.min.x, box.max.y - t}, box.max},
                               {box.min, {box.min.x + t, box.max.y}},
                               {{box.max.x - t, box.min.y}, box.max}};
      for (const UiRect& s : sides) painter.solidQuad(frame.toCanvas.apply(s), c);
      continue;
    }
    const GlyphAtlas::Entry e = atlas.glyph(g.face, g.index, pixels, bold);
    if (e.size.x <= 0) continue;
    // Bitmap pixels to local units: fontSize 14 from a bitmap made at 28 gives 0.5.
    const float k = fs / static_cast<float>(e.pixelSize);
    const float x0 = g.pen.x + e.bearing.x * k;
    const float top = g.pen.y + e.bearing.y * k;
    const UiRect q{{x0, top - e.size.y * k}, {x0 + e.size.x * k, top}};
    painter.atlasQuad(frame.toCanvas.apply(q), e.uv0, e.uv1, c);
  }
}

TV_COMPONENT(Text) {
  t.inherit<Graphic>(&Graphic::describe);
  t.field("text", &Text::text);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("wrap", &Text::wrap);
  t.field("bold", &Text::bold);
  t.field("lineSpacing", &Text::lineSpacing);
}

}  // namespace tv

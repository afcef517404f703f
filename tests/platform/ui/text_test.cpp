/*
 * Lays out captions with the fonts of the shared FontLibrary and checks the resulting glyphs,
 * lines and pen positions. Three of the tests call TextLayout::layout directly with a style and a
 * box; the one on missing characters goes through a Text component, because it also reads the
 * world's log. Positions have y growing upwards, so a lower line has a smaller baseline.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

TextStyle style(float size, TextAnchor a = TextAnchor::UpperLeft, bool wrap = true) {
  TextStyle s;
  s.fontSize = size;
  s.alignment = a;
  s.wrap = wrap;
  return s;
}

TEST(TextTest, JapaneseCaptionsLayOutWithRealGlyphsOfAJapaneseFont) {
  FontLibrary& fonts = FontLibrary::shared();
  // Face 0 is used below, so an empty library has to stop the test here.
  ASSERT_GT(fonts.faceCount(), 0);
  for (const std::string caption : {"ステージ", "プレイ", "メニュー"}) {
    const TextLayoutResult r = TextLayout::layout(caption, style(40), {{0, 0}, {400, 100}});
    ASSERT_EQ(r.lines.size(), 1u) << caption;
    // One glyph per character, not per byte: "プレイ" is three characters in nine bytes of UTF-8.
    EXPECT_EQ(r.glyphCount, static_cast<int>(decodeUtf8(caption).size())) << caption;
    EXPECT_EQ(r.missingCount, 0) << caption;
    for (const LaidGlyph& g : r.glyphs) {
      EXPECT_EQ(g.face, 0) << "the Japanese face itself, " << fonts.faceFamily(0);
      // Glyph index 0 is the font's own missing-glyph shape.
      EXPECT_NE(g.index, 0u);
      EXPECT_GT(g.advance, 10);
    }
  }
  // A glyph renders to real pixels.
  GlyphAtlas atlas(fonts, 256);
  // The atlas is asked by face and glyph index rather than by character, so the layout has to
  // resolve "ス" first.
  const TextLayoutResult r = TextLayout::layout("ス", style(40), {{0, 0}, {100, 100}});
  const GlyphAtlas::Entry e = atlas.glyph(r.glyphs[0].face, r.glyphs[0].index, 40, false);
  EXPECT_GT(e.size.x, 10);
  EXPECT_GT(e.size.y, 10);
}

TEST(TextTest, LinesBreakAtNewlinesAndWrapAtSpacesOrBetweenJapaneseCharacters) {
  const UiRect box{{0, 0}, {300, 200}};
  const TextLayoutResult two = TextLayout::layout("SCORE:\n150", style(30), box);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_LT(two.lines[1].baseline, two.lines[0].baseline);
  // The newline yields no glyph: 6 for "SCORE:" and 3 for "150".
  EXPECT_EQ(two.glyphCount, 9);

  // Each word is narrower than the box but two are not.
  const TextLayoutResult words = TextLayout::layout("KICKFLIP KICKFLIP KICKFLIP", style(40), box);
  ASSERT_EQ(words.lines.size(), 3u);
  for (const TextLine& l : words.lines) {
    // The space at which a line breaks is not counted in it, which leaves the 8 letters of the
    // word.
    EXPECT_EQ(l.count, 8);
    EXPECT_LE(l.width, 300);
  }
  const TextLayoutResult unwrapped = TextLayout::layout(
      "KICKFLIP KICKFLIP KICKFLIP", style(40, TextAnchor::UpperLeft, false), box);
  EXPECT_EQ(unwrapped.lines.size(), 1u);

  // 30 units per full-width character: ten fit, never a line starting with "ー".
  const TextLayoutResult ja =
      TextLayout::layout("スケートボードでトリックをキメよう", style(30), box);
  // The 17 characters need 17 x 30 = 510 units, more than the 300 of the box.
  ASSERT_GE(ja.lines.size(), 2u);
  for (const TextLine& l : ja.lines) {
    // Ten characters fill the 300 exactly, so the half unit allows for rounding in the sum.
    EXPECT_LE(l.width, 300.5f);
    EXPECT_NE(ja.glyphs[l.first].codepoint, U'ー');
  }
}

TEST(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
  const UiRect box{{100, 100}, {500, 300}};
  const TextLayoutResult left = TextLayout::layout("PLAY", style(40, TextAnchor::UpperLeft), box);
  const TextLayoutResult centre =
      TextLayout::layout("PLAY", style(40, TextAnchor::MiddleCenter), box);
  const TextLayoutResult right = TextLayout::layout("PLAY", style(40, TextAnchor::LowerRight), box);
  // Text and size are the same in all three layouts, so this width serves for the other two.
  const float w = left.lines[0].width;
  EXPECT_FLOAT_EQ(left.glyphs[0].pen.x, 100);
  EXPECT_NEAR(centre.glyphs[0].pen.x, 300 - w / 2, 1e-3);
  EXPECT_NEAR(right.glyphs[0].pen.x, 500 - w, 1e-3);
  EXPECT_GT(left.lines[0].baseline, centre.lines[0].baseline);
  EXPECT_GT(centre.lines[0].baseline, right.lines[0].baseline);
  // The descender is negative. With 0.9 and -0.1, for example, the baseline is 200 - 0.8 x 20 =
  // 184 and the ink runs from 180 to 220, centred on 200.
  EXPECT_NEAR(centre.lines[0].baseline +
                  (FontLibrary::shared().ascender() + FontLibrary::shared().descender()) * 20,
              200, 1e-3)
      << "the ink box is centred";
}

TEST(TextTest, CharactersNoFontHasAreCountedAndLoggedOnce) {
  World world(uitest::options());
  GameObject& o = world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Odd"}, {"components", {uitest::stretched(), {{"type", "Text"}}}}}}}});
  auto* text = o.transform().find("Odd")->getComponent<Text>();
  // A code point from a private use area no installed font fills.
  text->text =
      "A\xF3\xB0\x80\x80"
      "B\xF3\xB0\x80\x80";
  EXPECT_EQ(text->layout().missingCount, 2);
  // Only A and B count as glyphs; the two missing characters are kept apart in missingCount.
  EXPECT_EQ(text->layout().glyphCount, 2);
  // The changed text is laid out anew and meets the same character again, which must not add a
  // second log line.
  text->text += "!";
  EXPECT_EQ(text->layout().missingCount, 2);
  int lines = 0;
  for (const auto& l : world.log().lines()) lines += l.text.find("U+F0000") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // Broken UTF-8 shows as one replacement character each, not a crash.
  EXPECT_EQ(decodeUtf8("a\xFF"
                       "b\xE3\x82"),
            (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD'}));
}

}  // namespace
}  // namespace tv

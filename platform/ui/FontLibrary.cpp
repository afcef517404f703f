/*
 * Opens faces through fontconfig and FreeType and tells, for each character, which face has it,
 * its glyph index and its advance. The constructor puts the primary face at index 0 and takes the
 * vertical metrics from it. glyph() then searches the open faces in order, asks fontconfig for
 * another if none fits, and caches the answer. After construction faces are only appended, so the
 * face number in a cached Glyph stays valid.
 */
#include "platform/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <fmt/format.h>

#include <cstdio>

namespace tv {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;

struct Match {
  std::string path;
  int index = 0;
};

// Asks fontconfig for the best face for `pattern`.
Match bestMatch(FcPattern* pattern) {
  // Both substitutions must come before the match: they apply the configured rules and fill in the
  // defaults that matching expects.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern, &result));
  Match m;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to the matched pattern, so it is copied before that pattern is destroyed
    // on return.
    m.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &m.index);
  }
  return m;
}

constexpr char32_t kJapaneseProbe = U'\u30B9';  // a katakana letter

}  // namespace

void FontLibrary::LibraryDeleter::operator()(FT_LibraryRec_* lib) const {
  FT_Done_FreeType(lib);
}
void FontLibrary::FaceDeleter::operator()(FT_FaceRec_* face) const {
  FT_Done_Face(face);
}

FontLibrary& FontLibrary::shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    std::fprintf(stderr, "tarvello: FreeType did not start; texts will have no glyphs\n");
    return;
  }
  library_.reset(lib);
  if (!FcInit()) std::fprintf(stderr, "tarvello: fontconfig did not start\n");

  PatternPtr byFamily(FcPatternCreate());
  FcPatternAddString(byFamily.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("IPAGothic"));
  FcPatternAddString(byFamily.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(byFamily.get(), FC_SCALABLE, FcTrue);
  int primary = -1;
  const Match m = bestMatch(byFamily.get());
  if (!m.path.empty()) primary = openFace(m.path, m.index);
  // Fontconfig offers its nearest font even when the family is not installed, so the face is
  // judged by whether it really has a katakana glyph.
  if (primary < 0 || FT_Get_Char_Index(faces_[primary].ft.get(), kJapaneseProbe) == 0) {
    // The family is not there: any face that covers Japanese.
    PatternPtr byLang(FcPatternCreate());
    FcPatternAddString(byLang.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddBool(byLang.get(), FC_SCALABLE, FcTrue);
    const Match j = bestMatch(byLang.get());
    if (!j.path.empty() && j.path != m.path) {
      const int f = openFace(j.path, j.index);
      if (f >= 0 && FT_Get_Char_Index(faces_[f].ft.get(), kJapaneseProbe) != 0) {
        // The primary must be at index 0. The face that was there stays open as a later choice; if
        // none had opened, f is 0 and the swap changes nothing.
        std::swap(faces_[0], faces_[f]);
      }
    }
  }
  // On this early return the metrics keep their defaults from the header, so layout still has a
  // usable line height.
  if (faces_.empty()) {
    std::fprintf(stderr, "tarvello: no scalable font found; texts will have no glyphs\n");
    return;
  }
  FT_Face f = faces_[0].ft.get();
  // Font units divided by units per em give ems: an ascender of 880 in a 1000-unit face becomes
  // 0.88.
  const float em = static_cast<float>(f->units_per_EM);
  ascender_ = static_cast<float>(f->ascender) / em;
  descender_ = static_cast<float>(f->descender) / em;
  lineHeight_ = static_cast<float>(f->height) / em;
  // For a face that states no height; the descender is negative, so subtracting it adds its depth.
  if (lineHeight_ <= 0) lineHeight_ = ascender_ - descender_;
}

FontLibrary::~FontLibrary() {
  faces_.clear();  // faces before their library
}

int FontLibrary::openFace(const std::string& path, int index) {
  // A face already open is reused, so fallbacks that lead to the same file do not open it twice.
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].path == path && faces_[i].index == index) return static_cast<int>(i);
  if (!library_) return -1;
  FT_Face face = nullptr;
  if (FT_New_Face(library_.get(), path.c_str(), index, &face) != 0) return -1;
  Face entry;
  // Owned from here on, so the refusal below also closes the face. Zero units per em is refused
  // because metrics and advances are divided by it.
  entry.ft.reset(face);
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return -1;
  entry.path = path;
  entry.index = index;
  entry.family = face->family_name ? face->family_name : "";
  faces_.push_back(std::move(entry));
  return static_cast<int>(faces_.size() - 1);
}

int FontLibrary::fallbackFor(char32_t codepoint) {
  PatternPtr pattern(FcPatternCreate());
  CharSetPtr chars(FcCharSetCreate());
  FcCharSetAddChar(chars.get(), codepoint);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Gives fonts ordered by closeness to the pattern, untrimmed. The loop still checks each one's
  // character set, as the closest font need not have the character.
  FontSetPtr set(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!set) return -1;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
        !FcCharSetHasChar(has, codepoint))
      continue;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    const int f = openFace(reinterpret_cast<const char*>(file), index);
    // FreeType has the last word on whether the glyph exists. A face that fails here stays open
    // and is searched by later glyph() calls.
    if (f >= 0 && FT_Get_Char_Index(faces_[f].ft.get(), codepoint) != 0) return f;
  }
  return -1;
}

const FontLibrary::Glyph& FontLibrary::glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  for (size_t i = 0; i < faces_.size() && g.face < 0; ++i) {
    // FreeType returns index 0 for a character the face lacks, so 0 means trying the next face.
    if (FT_UInt index = FT_Get_Char_Index(faces_[i].ft.get(), codepoint)) {
      g.face = static_cast<int>(i);
      g.index = index;
    }
  }
  if (g.face < 0 && !faces_.empty()) {
    if (const int f = fallbackFor(codepoint); f >= 0) {
      g.face = f;
      g.index = FT_Get_Char_Index(faces_[f].ft.get(), codepoint);
    }
  }
  if (g.face >= 0) {
    FT_Face face = faces_[g.face].ft.get();
    FT_Fixed advance = 0;
    // Unscaled advances are in font units: 500 in a 1000-unit face gives 0.5 em. On failure the
    // advance stays 0.
    if (FT_Get_Advance(face, g.index, FT_LOAD_NO_SCALE, &advance) == 0)
      g.advance = static_cast<float>(advance) / static_cast<float>(face->units_per_EM);
  } else {
    // The miss is cached below like any other answer, so the costly font search runs once per
    // character. Half an em keeps a gap in the text.
    missing_.insert(codepoint);
    g.advance = 0.5f;
  }
  // References to unordered_map elements survive later insertions, so callers may hold this one
  // while asking for more glyphs.
  return glyphs_.emplace(codepoint, g).first->second;
}

FT_FaceRec_* FontLibrary::face(int i) const {
  return i >= 0 && i < faceCount() ? faces_[i].ft.get() : nullptr;
}

const std::string& FontLibrary::facePath(int i) const {
  // Throws std::out_of_range on a bad index, whereas face() returns null.
  return faces_.at(i).path;
}
const std::string& FontLibrary::faceFamily(int i) const {
  return faces_.at(i).family;
}

}  // namespace tv

#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace tv {

// The fonts texts are drawn with: a Japanese-capable face found through fontconfig
// (IPAGothic, else any face for the Japanese language), then, per character it lacks,
// whichever installed face has it. One per process: faces are costly to open and the
// same for every world.
class FontLibrary {
 public:
  struct Glyph {
    int face = -1;       // -1: no face has this character
    uint32_t index = 0;  // glyph index within the face
    float advance = 0;   // pen advance, in ems
  };

  static FontLibrary& shared();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  const Glyph& glyph(char32_t codepoint);
  // Vertical metrics of the primary face, in ems (descender is negative).
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  float lineHeight() const { return lineHeight_; }

  int faceCount() const { return static_cast<int>(faces_.size()); }
  FT_FaceRec_* face(int i) const;
  const std::string& facePath(int i) const;
  const std::string& faceFamily(int i) const;
  // Characters no face has, each counted once.
  const std::set<char32_t>& missing() const { return missing_; }

 private:
  struct LibraryDeleter {
    void operator()(FT_LibraryRec_* lib) const;
  };
  struct FaceDeleter {
    void operator()(FT_FaceRec_* face) const;
  };
  struct Face {
    std::unique_ptr<FT_FaceRec_, FaceDeleter> ft;
    std::string path;
    int index = 0;
    std::string family;
  };

  int openFace(const std::string& path, int index);
  int fallbackFor(char32_t codepoint);

  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
  std::vector<Face> faces_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::set<char32_t> missing_;
  float ascender_ = 0.88f, descender_ = -0.12f, lineHeight_ = 1.0f;
};

}  // namespace tv

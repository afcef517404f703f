#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiEnumCodec.h"

namespace tv {

template <>
struct Codec<TextAnchor> {
  static void read(const json& j, TextAnchor& v, LoadContext& ctx, const std::string& p) {
    NamedEnumCodec<TextAnchor, 9>::read(
        j, v, ctx, p,
        {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
         "LowerLeft", "LowerCenter", "LowerRight"});
  }
  static json write(const TextAnchor& v) { return static_cast<int>(v); }
};

// A UTF-8 text in its rectangle. Texts do not take the pointer unless asked to
// (raycastTarget), so a caption never hides the button under it.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }

  // The layout in the current rectangle, kept until the text or its box change.
  const TextLayoutResult& layout();
  const TextLayoutResult& layoutIn(const UiRect& local);
  void paint(UiPainter& painter, const UiFrame& frame, float alpha) override;

 private:
  struct Key {
    std::string text;
    int fontSize = -1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    UiRect rect;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  TextLayoutResult layout_;
};

}  // namespace tv

/*
 * Decodes UTF-8 in one forward pass: the lead byte sets the length and the smallest value allowed
 * for it, then the continuation bytes are shifted in.
 */
#include "platform/ui/Utf8.h"

namespace tv {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // On a fault, the lead byte and the continuation bytes that did come make one U+FFFD.
    int got = 0;
    while (got < extra && i + 1 + got < s.size() &&
           (static_cast<unsigned char>(s[i + 1 + got]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + 1 + got]) & 0x3F);
      ++got;
    }
    // C0 80 gives 0, below its least of 0x80, and becomes one U+FFFD. E2 82 41 stops after 82, and
    // 41 is then read as A.
    if (got < extra || cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      i += 1 + static_cast<size_t>(got);
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace tv

/*
 * Stores log lines with the frame they were written in, echoes them to standard error by level,
 * and escapes control bytes in text for display.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace tv {

void Log::write(Level level, std::string text) {
  if (level != Level::Info || echoInfo_) {
    const char* prefix = level == Level::Error     ? "error: "
                         : level == Level::Warning ? "warning: "
                                                   : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  // At 20000 lines the oldest 2000 go in one step, so the shift of the whole vector is not paid on
  // every write.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
  lines_.push_back({level, frame_, std::move(text)});
}

std::string Log::printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for negative values
    // below 0x20 and escaped.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\\')
      out += "\\\\";
    else if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += ch;
  }
  return out;
}

}  // namespace tv

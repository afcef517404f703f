#include "platform/engine/Log.h"

#include <cstdio>

namespace tv {

void Log::write(Level level, std::string text) {
  if (level != Level::Info || echoInfo_) {
    const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
  }
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
  lines_.push_back({level, frame_, std::move(text)});
}

}  // namespace tv

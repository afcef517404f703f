#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The debug log. Lines carry no behaviour; they are kept for the dump and
// echoed to standard error (warnings always, info only when asked).
class Log {
 public:
  enum class Level { Info, Warning, Error };

  struct Line {
    Level level;
    long frame;
    std::string text;
  };

  void setEcho(bool echoInfo) { echoInfo_ = echoInfo; }
  void setFrame(long frame) { frame_ = frame; }

  void write(Level level, std::string text);
  void info(std::string text) { write(Level::Info, std::move(text)); }
  void warning(std::string text) { write(Level::Warning, std::move(text)); }
  void error(std::string text) { write(Level::Error, std::move(text)); }

  template <typename... Args>
  void infof(fmt::format_string<Args...> f, Args&&... args) {
    info(fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  void warningf(fmt::format_string<Args...> f, Args&&... args) {
    warning(fmt::format(f, std::forward<Args>(args)...));
  }

  const std::vector<Line>& lines() const { return lines_; }

  // Text from outside (names typed, read or fetched) made safe to show on one line of a
  // terminal: control bytes become escapes such as \n and \x1b.
  static std::string printable(std::string_view text);

 private:
  // A runaway logger must not eat memory in a long session.
  static constexpr size_t kMaxLines = 20000;
  std::vector<Line> lines_;
  long frame_ = 0;
  bool echoInfo_ = false;
};

}  // namespace tv

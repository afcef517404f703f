#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tv {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 = Sunday
};

// What the game may ask of the device: its language, its clock and its network.
class Device {
 public:
  enum class Language { English, Japanese };

  Language language() const { return language_; }
  bool isJapanese() const { return language_ == Language::Japanese; }
  void setLanguage(Language l) { language_ = l; }
  std::string languageName() const { return isJapanese() ? "Japanese" : "English"; }

  bool internetReachable() const { return online_; }
  void setInternetReachable(bool online) { online_ = online; }

  // A fixed clock start (headless runs, tests) advances with the run's own time;
  // otherwise the system's local time is used.
  void setClock(const LocalDateTime& start) { clockStart_ = start; }
  void advance(double seconds) { elapsed_ += seconds; }
  LocalDateTime now() const;

  // Parses YYYY-MM-DDTHH:MM:SS; nullopt when malformed or out of range.
  static std::optional<LocalDateTime> parse(const std::string& text);
  static std::string format(const LocalDateTime& t);

 private:
  Language language_ = Language::English;
  bool online_ = true;
  std::optional<LocalDateTime> clockStart_;
  double elapsed_ = 0;
};

}  // namespace tv

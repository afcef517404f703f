/*
 * Gives the local date and time, either from the system or from a fixed start plus the seconds
 * passed to advance, and converts such times to and from text. The fixed clock and the parser both
 * use timegm with gmtime_r, so no time zone or daylight saving shift enters their results.
 */
#include "platform/engine/Device.h"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace tv {

namespace {

// tm counts years from 1900 and months from 0, while LocalDateTime holds calendar values; the
// weekday already starts at Sunday = 0.
LocalDateTime fromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          tm.tm_wday};
}

}  // namespace

LocalDateTime Device::now() const {
  if (!clockStart_) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromTm(tm);
  }
  std::tm tm{};
  tm.tm_year = clockStart_->year - 1900;
  tm.tm_mon = clockStart_->month - 1;
  tm.tm_mday = clockStart_->day;
  tm.tm_hour = clockStart_->hour;
  tm.tm_min = clockStart_->minute;
  // A start of 23:59:50 with 15.7 seconds elapsed gives second 65, which becomes 00:00:05 the next
  // day.
  tm.tm_sec = clockStart_->second + static_cast<int>(elapsed_);
  // timegm normalises the overflowing seconds into a proper calendar date.
  const std::time_t t = timegm(&tm);
  std::tm out{};
  gmtime_r(&t, &out);
  return fromTm(out);
}

std::optional<LocalDateTime> Device::parse(const std::string& text) {
  LocalDateTime t;
  char tail = 0;
  // Exactly six conversions must succeed; a seventh means a character follows the seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &tail) != 6)
    return std::nullopt;
  // The fixed length of 19 refuses unpadded fields such as "2024-1-05", which sscanf alone would
  // accept.
  if (text.size() != 19 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
      t.minute > 59 || t.second > 59 || t.year < 1970 || t.hour < 0 || t.minute < 0 || t.second < 0)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  const std::time_t check = timegm(&tm);
  std::tm back{};
  gmtime_r(&check, &back);
  if (back.tm_mday != t.day) return std::nullopt;  // 31 April and the like
  t.dayOfWeek = back.tm_wday;
  return t;
}

std::string Device::format(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                     t.minute, t.second);
}

}  // namespace tv

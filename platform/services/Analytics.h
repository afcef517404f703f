#pragma once

#include <string_view>

namespace tv {

class World;

// Logs analytics events by name. Events go into the saved-progress database with the
// frame and scene they happened in, where the dump and support can read them.
class Analytics {
 public:
  explicit Analytics(World& world) : world_(world) {}
  void logEvent(std::string_view name);

 private:
  World& world_;
};

}  // namespace tv

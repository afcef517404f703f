#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tv {

// Opens web pages and store listings in the desktop's browser. Only https addresses are
// opened: an address comes from content, and anything else (a file, a script scheme) could
// make the browser do more than show a page. A headless run opens nothing and only keeps
// the address, for the dump and the tests.
class UrlOpener : public EngineSystem {
 public:
  static constexpr int kOrder = 30;
  using EngineSystem::EngineSystem;

  // True when the address was accepted (and, with a window, handed to the desktop).
  bool open(std::string_view url);
  const std::vector<std::string>& opened() const { return opened_; }

  static bool acceptable(std::string_view url);

 private:
  std::vector<std::string> opened_;
};

}  // namespace tv

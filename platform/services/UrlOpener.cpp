/*
 * An address is checked, recorded in opened_ and only then handed to SDL, which reads the recorded
 * copy because a string_view need not end in a null byte.
 */
#include "platform/services/UrlOpener.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/World.h"

namespace tv {

bool UrlOpener::acceptable(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.substr(0, kScheme.size()) != kScheme) return false;
  // No spaces or control bytes: the desktop's opener must see exactly one address.
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes: 0xC3
    // would compare as -61.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

bool UrlOpener::open(std::string_view url) {
  if (!acceptable(url)) {
    world().log().warningf("not opening '{}': only https addresses are opened", url);
    return false;
  }
  opened_.emplace_back(url);
  if (world().headless()) {
    world().log().infof("open url {} (headless: not opened)", url);
    return true;
  }
  world().log().infof("open url {}", url);
  if (SDL_OpenURL(opened_.back().c_str()) != 0)
    world().log().warningf("the desktop could not open {}: {}", url, SDL_GetError());
  return true;
}

}  // namespace tv

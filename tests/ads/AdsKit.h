#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdSettings.h"
#include "platform/ui/UiSystem.h"

namespace tv::test {

// The house network in `mode` ("fill", "fail:3"...) with the UI that draws its cards.
inline void useAds(World& world, const std::string& mode) {
  AdSettings s;
  ASSERT_FALSE(s.setMode(mode)) << mode;
  configureAds(world, s);
  world.system<UiSystem>();
}

// The network's records of one kind, of one ad unit or of all.
inline std::vector<nlohmann::json> adRecords(World& world, const std::string& event,
                                             const std::string& unit = "") {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& r : world.system<AdNetwork>().records())
    if (r["event"] == event && (unit.empty() || r["adUnit"] == unit)) out.push_back(r);
  return out;
}

// How many debug lines read exactly `text`.
inline int logged(World& world, const std::string& text) {
  int n = 0;
  for (const auto& l : world.log().lines()) n += l.text == text;
  return n;
}

}  // namespace tv::test

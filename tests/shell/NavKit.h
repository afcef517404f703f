#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"
#include "shell/SoundController.h"
#include "tests/support/TestWorld.h"

namespace tv::navtest {

// Every scene of the game as an empty scene, so loads can be followed without content.
inline WorldOptions navOptions() {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/shell/fixtures/nav";
  return o;
}

// A kept "BGMManager" with the 26 sources the cues address.
inline SoundController& keptSound(World& world) {
  GameObject& g = world.createObject("BGMManager");
  for (int i = 0; i < SoundController::kSourceCount; ++i) g.addComponent<AudioSource>();
  world.dontDestroyOnLoad(g);
  return g.addComponent<SoundController>();
}

// "BGMManager#21 play" for every cue from index `from` on.
inline std::vector<std::string> cues(World& world, size_t from = 0) {
  std::vector<std::string> out;
  const auto& all = world.soundCues();
  for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].source + " " + all[i].action);
  return out;
}

inline std::vector<std::string> events(World& world) {
  std::vector<std::string> out;
  for (const auto& e : world.store().sessionEvents()) out.push_back(e.name);
  return out;
}

inline bool logged(World& world, const std::string& part) {
  for (const auto& l : world.log().lines())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

template <typename T>
T& spawnWith(World& world, const std::string& name,
             nlohmann::json fields = nlohmann::json::object()) {
  fields["type"] = Registry::instance().typeOf<T>().name;
  GameObject& g = world.spawn({{"name", name}, {"components", nlohmann::json::array({fields})}});
  return *g.getComponent<T>();
}

}  // namespace tv::navtest

#pragma once

#include <string>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "runner/ControllPlayer.h"
#include "runner/SceneLookup.h"
#include "tests/ads/AdsKit.h"

namespace tv::test {

// The real "Stage" scene with its real course, one fixed step per frame.
struct RunnerStage {
  explicit RunnerStage(int now, int porm = 0, int mission = 0, const char* ads = nullptr) {
    if (ads) useAds(world, ads);
    world.store().setInt("Syokai", 1);
    world.store().setInt("Now", now);
    world.store().setInt("PorM", porm);
    world.store().setInt("Mission", mission);
    world.loadSceneNow("Stage");
    rider = world.find("t-pose_with_skateboard");
    cp = rider->getComponent<ControllPlayer>();
    steps(1);
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  // Steps until `done` holds; false after `limit` steps.
  template <typename F>
  bool until(F done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      steps(1);
    }
    return done();
  }
  // Puts the rider on the ground `before` units short of the first object tagged `tag`
  // that lies ahead of it.
  float placeBefore(const char* tag, float before, float x = 0) {
    float best = 1e9f;
    for (GameObject* g : world.findAllWithTag(tag)) {
      const float z = g->transform().position().z;
      if (z > rider->transform().position().z && z < best) best = z;
    }
    rider->transform().setPosition(Vec3(x, 0, best - before));
    return best;
  }
  std::string text(const char* name) {
    GameObject* g = findInScene(world, name);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text : "<missing>";
  }
  bool shown(const char* path) {
    GameObject* g = world.find(path);
    return g && g->activeInHierarchy();
  }

  World world;
  GameObject* rider = nullptr;
  ControllPlayer* cp = nullptr;
};

}  // namespace tv::test

#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "runner/EndlessCourse.h"
#include "runner/InControllPlayer.h"
#include "runner/SceneLookup.h"

namespace tv::test {

// The real "Inifinite" scene, one fixed step per frame.
struct Endless {
  explicit Endless(int best = 0, int record = 0) {
    world.store().setInt("Syokai", 1);
    if (best) world.store().setInt("BS", best);
    if (record) world.store().setInt("WS", record);
    world.loadSceneNow("Inifinite");
    rider = world.find("t-pose_with_skateboard");
    ip = rider->getComponent<InControllPlayer>();
    course = world.find("Course")->getComponent<EndlessCourse>();
    steps(1);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  std::string text(const char* name) {
    GameObject* g = findInScene(world, name);
    Text* t = g ? g->getComponent<Text>() : nullptr;
    return t ? t->text : "<missing>";
  }
  bool logged(const std::string& name) {
    const auto events = world.store().allEvents();
    return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
  }
  // Drops an obstacle across the rider's lane a little ahead and rides into it.
  void crashWithScore(int score) {
    if (Text* t = findInScene(world, "PointText")->getComponent<Text>())
      t->text = std::to_string(score);
    const Vec3 p = rider->transform().position();
    world.instantiate("InPolice", Vec3(0, 0.7f, p.z + 12), Quat(1, 0, 0, 0));
    for (int i = 0; i < 40 && !ip->Finish; ++i) steps(1);
  }
  // Lanes a bot would take: free of any obstacle between the rider and `ahead` units on.
  std::vector<float> openLanes(float ahead) {
    const float z = rider->transform().position().z;
    std::vector<float> open;
    for (float lane : {-8.0f, 0.0f, 8.0f}) {
      bool free = true;
      for (GameObject* o : world.findAllWithTag("Obsta"))
        for (const Collider* c : o->getComponentsInChildren<Collider>()) {
          const Bounds b = c->bounds();
          if (b.max().z > z - 2 && b.min().z < z + ahead && b.min().x < lane + 1.2f &&
              b.max().x > lane - 1.2f && b.min().y < 4)
            free = false;
        }
      if (free) open.push_back(lane);
    }
    return open;
  }
  void press(const char* key) {
    world.input().keyDown(key);
    steps(1);
    world.input().keyUp(key);
  }

  // One step of a bot that changes to the nearest open lane whenever its own is about to
  // be closed. False when every lane ahead is closed.
  bool dodge() {
    const float x = rider->transform().position().x;
    const std::vector<float> open = openLanes(40);
    if (open.empty()) return false;
    const bool mine = std::find(open.begin(), open.end(), x) != open.end();
    const bool onGround = ip->JumpArea == 0 && ip->JumpKinda == 0;
    if (!mine && onGround && std::fmod(x, 8.0f) == 0) {
      const float to = *std::min_element(open.begin(), open.end(), [&](float a, float b) {
        return std::abs(a - x) < std::abs(b - x);
      });
      press(to > x ? "Right" : "Left");
    } else {
      steps(1);
    }
    return true;
  }

  World world;
  GameObject* rider = nullptr;
  InControllPlayer* ip = nullptr;
  EndlessCourse* course = nullptr;
};

}  // namespace tv::test

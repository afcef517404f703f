// The endless scene through the real rider, generator and course keeper: the run ends on
// the first crash with the best score and record kept, and a long run stays bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "runner/EndlessCourse.h"
#include "runner/InControllPlayer.h"
#include "runner/SceneLookup.h"

namespace tv {
namespace {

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

  World world;
  GameObject* rider = nullptr;
  InControllPlayer* ip = nullptr;
  EndlessCourse* course = nullptr;
};

struct CrashCase {
  int best, record, score;
  int bestAfter, recordAfter;
  bool overBest, overRecord;
  const char* what;
};

TEST(EndlessRunTest, TheFirstCrashEndsTheRunAndKeepsTheBestScore) {
  const CrashCase cases[] = {
      {0, 0, 0, 0, 0, false, false, "a scoreless crash on a fresh install stores nothing"},
      {0, 0, 250, 250, 250, true, true, "a first score is both best and record"},
      {400, 900, 600, 600, 900, true, false, "a new best under the record"},
      {400, 300, 350, 400, 350, false, true, "the record can fall below the best"},
      {400, 900, 100, 400, 900, false, false, "a lower score changes nothing"},
  };
  for (const CrashCase& c : cases) {
    Endless e(c.best, c.record);
    e.crashWithScore(c.score);
    ASSERT_EQ(e.ip->Finish, 1) << c.what;
    EXPECT_EQ(e.ip->isHit, 1) << c.what;
    EXPECT_EQ(e.world.store().getInt("BS"), c.bestAfter) << c.what;
    EXPECT_EQ(e.world.store().getInt("WS"), c.recordAfter) << c.what;
    EXPECT_EQ(e.logged("OverBestScore"), c.overBest) << c.what;
    EXPECT_EQ(e.logged("OverWorldScore"), c.overRecord) << c.what;
    EXPECT_TRUE(e.logged("FinishChallenge")) << c.what;
    EXPECT_EQ(e.text("FailScore"), "Your Score:\n" + std::to_string(c.score)) << c.what;
    EXPECT_EQ(e.text("BestScore"), "Best Score:\n" + std::to_string(c.bestAfter)) << c.what;
    EXPECT_EQ(e.text("WorldScore"), "World Record:\n" + std::to_string(c.recordAfter)) << c.what;
    EXPECT_TRUE(e.world.find("FinishCanvas/FailedPanel")) << c.what;
    const float z = e.rider->transform().position().z;
    e.steps(20);
    EXPECT_FLOAT_EQ(e.rider->transform().position().z, z) << c.what << ": the run stays ended";
  }
}

TEST(EndlessRunTest, AShieldTakesTheCrashInstead) {
  Endless e;
  e.ip->isBaria = 1;
  e.ip->BariaTime = InControllPlayer::kShieldSteps;
  e.crashWithScore(50);
  EXPECT_EQ(e.ip->Finish, 0);
  EXPECT_EQ(e.world.store().getInt("BS"), 0);
}

TEST(EndlessRunTest, ObstaclesComeCloserWithDistanceDownToAFloor) {
  EXPECT_EQ(EndlessCourse::obstacleDelay(0), EndlessCourse::kObstacleDelay);
  EXPECT_LT(EndlessCourse::obstacleDelay(20000), EndlessCourse::obstacleDelay(5000));
  EXPECT_EQ(EndlessCourse::obstacleDelay(1e6f), EndlessCourse::kHardestDelay);
}

// A bot that changes to an open lane whenever its own is about to be closed rides for
// minutes; the course never closes every lane and what lies behind is destroyed.
TEST(EndlessRunTest, ADodgingBotRidesMinutesWithTheCourseBounded) {
  Endless e;
  constexpr int kSteps = 3 * 60 * 50;  // three minutes of fixed steps
  size_t mostRoots = 0;
  for (int i = 0; i < kSteps && !e.ip->Finish; ++i) {
    const float x = e.rider->transform().position().x;
    const std::vector<float> open = e.openLanes(40);
    ASSERT_FALSE(open.empty()) << "every lane closed at z = " << e.rider->transform().position().z;
    const bool mine = std::find(open.begin(), open.end(), x) != open.end();
    const bool onGround = e.ip->JumpArea == 0 && e.ip->JumpKinda == 0;
    if (!mine && onGround && std::fmod(x, 8.0f) == 0) {
      // Nearest open lane, one swipe at a time.
      const float to = *std::min_element(open.begin(), open.end(), [&](float a, float b) {
        return std::abs(a - x) < std::abs(b - x);
      });
      e.press(to > x ? "Right" : "Left");
      continue;
    }
    e.steps(1);
    mostRoots = std::max(mostRoots, e.world.roots().size());
  }
  EXPECT_EQ(e.ip->Finish, 0) << "crashed at z = " << e.rider->transform().position().z;
  EXPECT_GT(e.rider->transform().position().z, 9000);
  EXPECT_GT(e.course->Removed, 50) << "pieces behind the rider are destroyed";
  EXPECT_LT(e.course->pieces(), 12);
  EXPECT_LT(mostRoots, 80u);
}

}  // namespace
}  // namespace tv

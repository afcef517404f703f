/*
 * Checks which of the ride's four virtual cameras are on, and at what priority. The first test
 * calls each VcamWork2 operation by name in a bare world that has just the cameras and the
 * component. The second takes a full rider scene through hops inside a half-pipe trigger and then
 * out of it, reading the cameras through the rider's V1 to V4 handles.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/camera/VirtualCamera.h"
#include "skater/VcamWork2.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

TEST(VcamWork2Test, EachOperationSwitchesItsCameras) {
  // 1 on, 0 off, -1 unchanged; priorities 0 when unchanged (they start at 10).
  struct Case {
    const char* op;
    int on[4];
    int priority[4];
  };
  const Case cases[] = {
      {"InHalfPipe", {0, 1, -1, 0}, {0, 0, 0, 0}}, {"ExitHalfPipe", {1, 0, -1, 0}, {0, 0, 0, 0}},
      {"SlopeIn", {-1, 0, 1, -1}, {0, 0, 0, 0}},   {"SlopeOut", {-1, 0, 0, -1}, {0, 0, 0, 0}},
      {"Jump", {-1, 0, 0, -1}, {11, 0, 0, 12}},    {"Land", {-1, 0, 0, -1}, {12, 0, 0, 11}},
      {"Restart", {1, 1, 1, 1}, {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    // A -1 entry can be told from a forced on or off only if the camera has begun both ways, so
    // each operation runs from both.
    for (const bool startOn : {true, false}) {
      World world(test::riderOptions());
      GameObject* cams[4];
      for (int i = 0; i < 4; ++i) {
        cams[i] = &world.createObject("CM vcam" + std::to_string(i + 1));
        cams[i]->addComponent<VirtualCamera>();
      }
      auto& work = world.createObject("StageManager").addComponent<VcamWork2>();
      world.frame(0.02);
      for (GameObject* c : cams) c->setActive(startOn);
      world.invoke("VcamWork2", k.op, std::nullopt);
      for (int i = 0; i < 4; ++i) {
        const bool want = k.on[i] == -1 ? startOn : k.on[i] == 1;
        EXPECT_EQ(cams[i]->activeSelf(), want) << k.op << " camera " << i + 1;
        // A 0 in the table stands for the starting 10: Jump's {11, 0, 0, 12} expects 11, 10, 10,
        // 12.
        const int p = k.priority[i] ? k.priority[i] : 10;
        EXPECT_EQ(cams[i]->getComponent<VirtualCamera>()->priority, p) << k.op << " " << i + 1;
      }
      EXPECT_EQ(work.V4.get(), cams[3]);
    }
  }
}

// In a half-pipe its camera is the only one on: standing, jumping and landing there must
// never leave the rider unfilmed.
TEST(VcamWork2Test, TheHalfPipeCameraStaysOnThroughJumpsAndLandings) {
  test::RiderScene s;
  s.box("Pipe", {0, 1.06f, 0}, {3, 1.9f, 3}, "HalfPipe", true);
  s.steps(3);
  const ObjectHandle* cams[] = {&s.cl->V1, &s.cl->V2, &s.cl->V3, &s.cl->V4};
  auto on = [&](int i) { return cams[i - 1]->get()->activeSelf(); };
  ASSERT_EQ(s.cl->hcheck, 1);
  int unfilmed = 0;
  auto watch = [&] {
    // Counted after each step, so a gap of a single step between two cameras fails the test.
    if (!on(1) && !on(2) && !on(3) && !on(4)) ++unfilmed;
  };
  for (int i = 0; i < 5; ++i) {
    s.body->setPosition({0, 0.6f, 0});
    s.body->setVelocity({0, 2, 0});
    for (int k = 0; k < 40; ++k) {
      s.steps(1);
      watch();
    }
  }
  EXPECT_EQ(unfilmed, 0);
  EXPECT_TRUE(on(2));
  s.body->setPosition({0, 0, 8});
  // The pipe reaches 1.5 from its centre, so z = 8 is well outside.
  s.steps(3);
  ASSERT_EQ(s.cl->hcheck, 0);
  EXPECT_TRUE(on(1)) << "out of the pipe the ride camera is back";
  EXPECT_FALSE(on(2));
}

}  // namespace
}  // namespace tv

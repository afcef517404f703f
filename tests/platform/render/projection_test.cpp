/*
 * Checks, without opening a window, how world points map to pixels and which camera does the
 * mapping. The table cases place a main camera from JSON and compare worldToScreen with positions
 * worked out by hand from the lens angle. Later tests cover points behind the camera, other screen
 * sizes, switching to another camera and a virtual camera's lens. The last one loads scenes with
 * wrong and with good look settings and reads the result from the render system and the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Half the visible height at 10 m with the default 60 degree lens, and half the width at
// 1280 x 720.
const float kHalfHeight = 10 * std::tan(30 * math::kDeg2Rad);
// 10 * tan(30 degrees) is about 5.77 m, and 16:9 makes the half width about 10.26 m. Initialised
// in order of appearance, so the height must stay above it.
const float kHalfWidth = kHalfHeight * 1280.0f / 720.0f;

struct ScreenCase {
  const char* label;
  const char* camera;  // the main camera object, as content
  Vec3 point;
  Vec3 expected;  // pixels from the top left; z: distance in front
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.label;
}

class WorldToScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WorldToScreenTest, MapsKnownPointsWithoutAWindow) {
  World world(test::fixtureOptions());
  world.spawn(json::parse(GetParam().camera));
  // Lets the world take in the spawned camera before the point is projected.
  test::runFrames(world, 1);
  const Vec3 s = world.system<RenderSystem>().worldToScreen(GetParam().point);
  EXPECT_NEAR(s.x, GetParam().expected.x, 0.05f);
  EXPECT_NEAR(s.y, GetParam().expected.y, 0.05f);
  EXPECT_NEAR(s.z, GetParam().expected.z, 1e-3f);
}

// Looks along +z from ten metres back, so the origin lies in the middle of the screen at depth 10.
const char* kAhead = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
                         "components": [{"type": "Camera"}]})";
// Looking along +x: the camera's right is world -z.
const char* kTurned = R"({"name": "Cam", "tag": "MainCamera", "position": [-10, 0, 0],
                          "rotation": [0, 90, 0], "components": [{"type": "Camera"}]})";
// tan(45 degrees) is 1, so at ten metres this lens sees ten metres up, and the point (0, 10, 0)
// touches the top edge.
const char* kWide = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
                        "components": [{"type": "Camera", "fieldOfView": 90}]})";
// As the title scene has it: a tagged object with no Camera looks through the defaults.
const char* kBare = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10]})";

// In the nearer case the point is 5 m ahead, where the visible half height is only kHalfHeight /
// 2. A quarter of kHalfHeight down is therefore half way to the bottom edge: 360 + 180 = 540, as y
// grows downwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldToScreenTest,
    ::testing::Values(ScreenCase{"centre", kAhead, {0, 0, 0}, {640, 360, 10}},
                      ScreenCase{"rightEdge", kAhead, {kHalfWidth, 0, 0}, {1280, 360, 10}},
                      ScreenCase{"leftOfCentre", kAhead, {-kHalfWidth / 2, 0, 0}, {320, 360, 10}},
                      ScreenCase{"topEdge", kAhead, {0, kHalfHeight, 0}, {640, 0, 10}},
                      ScreenCase{
                          "nearer", kAhead, {0, -kHalfHeight / 4, -5}, {640, 360 + 360 / 2.0f, 5}},
                      ScreenCase{"turnedCentre", kTurned, {0, 0, 0}, {640, 360, 10}},
                      ScreenCase{"turnedRight", kTurned, {0, 0, -kHalfWidth}, {1280, 360, 10}},
                      ScreenCase{"wideLensTop", kWide, {0, 10, 0}, {640, 0, 10}},
                      ScreenCase{"bareCamera", kBare, {kHalfWidth, 0, 0}, {1280, 360, 10}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WorldToScreenTest, BehindTheCameraReadsNegativeDepth) {
  World world(test::fixtureOptions());
  world.spawn(json::parse(kAhead));
  // The camera stands at z -10 and looks towards +z, so this point is ten metres behind it.
  // Callers have to look at z before they use x and y.
  const Vec3 s = world.system<RenderSystem>().worldToScreen({0, 0, -20});
  EXPECT_NEAR(s.z, -10, 1e-3f);
}

TEST(WorldToScreenTest, UsesTheInputScreenSizeAndNeedsACamera) {
  World world(test::fixtureOptions());
  auto& render = world.system<RenderSystem>();
  EXPECT_LE(render.worldToScreen({0, 0, 0}).z, 0) << "no camera: nothing is in front";
  world.spawn(json::parse(kAhead));
  // No frame runs between this change and the projection, so the size has to be read at the time
  // of the call: the middle of 800 x 600 is (400, 300).
  world.input().screenWidth = 800;
  world.input().screenHeight = 600;
  const Vec3 s = render.worldToScreen({0, 0, 0});
  EXPECT_NEAR(s.x, 400, 0.05f);
  EXPECT_NEAR(s.y, 300, 0.05f);
}

TEST(WorldToScreenTest, DisabledCameraIsNotTheMainOneAndAnotherTakesOver) {
  World world(test::fixtureOptions());
  GameObject& a = world.spawn(json::parse(kAhead));
  world.spawn(json::parse(R"({"name": "Other", "tag": "MainCamera", "position": [0, 0, -20],
                              "components": [{"type": "Camera"}]})"));
  auto& render = world.system<RenderSystem>();
  // The main camera is looked up anew for each question: without a frame in between, the other
  // tagged camera takes over, and the depth of the origin becomes its 20 m.
  a.getComponent<Camera>()->setEnabled(false);
  EXPECT_EQ(render.mainCamera(), world.find("Other")->getComponent<Camera>());
  EXPECT_NEAR(render.worldToScreen({0, 0, 0}).z, 20, 1e-3f);
  world.find("Other")->setActive(false);
  EXPECT_EQ(render.mainCamera(), nullptr);
}

TEST(WorldToScreenTest, TheCameraBrainsLensWins) {
  World world(test::fixtureOptions());
  world.spawn(json::parse(kAhead));
  world.spawn(json::parse(R"({"name": "Shot", "position": [0, 0, -10], "components": [
      {"type": "VirtualCamera", "fieldOfView": 90}]})"));
  test::runFrames(world, 2);
  // With the tagged camera's own 60 degree lens this point would land about 263 pixels above the
  // screen. Only the virtual camera's 90 degrees put it on the top edge.
  const Vec3 s = world.system<RenderSystem>().worldToScreen({0, 10, 0});
  EXPECT_NEAR(s.y, 0, 0.05f);
  EXPECT_NEAR(world.system<RenderSystem>().currentView().fieldOfView, 90, 1e-4f);
}

TEST(SceneLookTest, BadSettingsAreReportedAndLeftAtTheirDefaults) {
  World world(
      WorldOptions{.contentDir = std::string(TV_TEST_DIR) + "/platform/render/fixtures/content"});
  auto& render = world.system<RenderSystem>();
  // Wrong settings must not make the load throw. They go to the log, each with its path and the
  // scene's file name, and the look keeps its defaults.
  world.loadSceneNow("BadSettings");
  const RenderSystem::Look defaults;
  EXPECT_EQ(render.look().ambient, defaults.ambient);
  EXPECT_FALSE(render.look().fog);
  EXPECT_FALSE(render.look().sky);
  std::string errors;
  for (const auto& l : world.log().lines())
    if (l.level == Log::Level::Error) errors += l.text + "\n";
  EXPECT_NE(errors.find("/settings/ambient"), std::string::npos) << errors;
  EXPECT_NE(errors.find("/settings/fog/end"), std::string::npos) << errors;
  EXPECT_NE(errors.find("/settings/sky/middle"), std::string::npos) << errors;
  EXPECT_NE(errors.find("BadSettings.json"), std::string::npos) << errors;

  // A good scene after the bad one must still apply its settings, so the earlier errors may not
  // leave the look stuck at its defaults.
  world.loadSceneNow("Foggy");
  EXPECT_TRUE(render.look().fog);
  EXPECT_EQ(render.look().fogEnd, 8);
  EXPECT_TRUE(render.look().hasClearColor);
}

}  // namespace
}  // namespace tv

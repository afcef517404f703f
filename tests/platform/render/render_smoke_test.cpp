/*
 * Draws real frames into a 320 x 240 window and checks the pixels read back together with the
 * renderer's own counts. A test builds a world that is not headless, attaches the fixture's
 * window, spawns objects or loads a scene, and then calls frame, which steps the world, reads the
 * picture and swaps. Later tests exercise mesh reuse, the loss of the window or its replacement,
 * and screenshots. The last two start the program itself as its user would. Without a display the
 * fixture skips its tests, while the option checks at the end still run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "platform/render/MeshFactory.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

std::string renderContent() {
  return std::string(TV_TEST_DIR) + "/platform/render/fixtures/content";
}

// Attaching a window to a headless world throws, so each world that draws has to be created with
// these options.
WorldOptions windowed() {
  WorldOptions o;
  o.contentDir = renderContent();
  o.headless = false;
  return o;
}

// Channels of one pixel are within `tolerance` of (r, g, b).
::testing::AssertionResult pixelNear(const PngImage& img, int x, int y, int r, int g, int b,
                                     int tolerance = 3) {
  const uint8_t* p = img.pixel(x, y);
  if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
      std::abs(p[2] - b) <= tolerance)
    return ::testing::AssertionSuccess();
  // The bytes are cast to int because a stream would print a uint8_t as a character.
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1]) << ", "
         << int(p[2]) << "), expected (" << r << ", " << g << ", " << b << ")";
}

// Real window, real GL (Mesa's software renderer under Xvfb in the test run).
class RenderSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the bodies may use the window
    // without testing it for null.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
    window = std::make_unique<Window>("render test", 320, 240);
    window->setVsync(false);
  }

  PngImage frame(World& world) {
    world.frame(1.0 / 60.0);
    // The pixels have to be read before the swap, because OpenGL leaves the back buffer's content
    // undefined after it.
    PngImage img = world.system<RenderSystem>().readPixels();
    window->swap();
    return img;
  }

  // Call this before the first frame that is to be drawn. The tests keep their worlds as locals,
  // which are destroyed before the fixture's window, so the renderer can still free its buffers in
  // a living context.
  RenderSystem& attach(World& world) {
    auto& r = world.system<RenderSystem>();
    r.attachWindow(*window);
    return r;
  }

  std::unique_ptr<Window> window;
};

TEST_F(RenderSmokeTest, RedBoxInFrontOfTheCameraAgainstABlueSky) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.loadSceneNow("RedBox");
  const PngImage img = frame(world);
  ASSERT_EQ(img.width(), 320);
  ASSERT_EQ(img.height(), 240);
  const uint8_t* c = img.pixel(160, 120);
  // Lighting changes the exact shade of red, so the box is only checked roughly. The background is
  // not lit and can be compared closely.
  EXPECT_GT(c[0], 150);
  EXPECT_LT(c[1], 40);
  EXPECT_LT(c[2], 40);
  EXPECT_TRUE(pixelNear(img, 2, 2, 26, 51, 204));
  EXPECT_TRUE(pixelNear(img, 317, 237, 26, 51, 204));
  EXPECT_EQ(render.lastStats().meshesDrawn, 1);
}

// The sky fills in behind the opaque meshes, yet still lies under the see-through ones.
TEST_F(RenderSmokeTest, SkyShowsThroughATranslucentBoxAndNeverOverAnOpaqueOne) {
  World world(windowed());
  attach(world);
  world.loadSceneNow("RedBox");
  // Unlit and half transparent, so the result can be worked out: the sky (26, 51, 204) mixed
  // evenly with white gives about (140, 153, 229). Drawing the sky after this box would leave
  // plain sky colour there or tint it further.
  world.spawn(json::parse(R"({"name": "Glass", "position": [-4, 0, 0], "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2, 2, 2]},
       "material": {"color": [1, 1, 1, 0.5], "unlit": true}}]})"));
  const PngImage img = frame(world);
  EXPECT_TRUE(pixelNear(img, 77, 120, 140, 153, 229));  // half white, half sky
  EXPECT_GT(img.pixel(160, 120)[0], 150);               // the red box stays red
  EXPECT_TRUE(pixelNear(img, 300, 20, 26, 51, 204));
}

TEST_F(RenderSmokeTest, RightIsRightUpIsForwardAndPlanesShowOnlyTheirTop) {
  World world(windowed());
  attach(world);
  // Looking straight down: world +x is screen right, world +z is screen up.
  GameObject& cam = world.spawn(json::parse(R"({"name": "Cam", "tag": "MainCamera",
      "position": [0, 10, 0], "rotation": [90, 0, 0],
      "components": [{"type": "Camera", "useSky": false, "clearColor": [0, 0, 0]}]})"));
  world.spawn(json::parse(R"({"name": "Floor", "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "plane", "size": [4, 0, 4]}, "material": {"color": "#ffffff", "unlit": true}}]})"));
  world.spawn(json::parse(R"({"name": "East", "position": [4, 0, 0], "components": [
      {"type": "MeshRenderer", "material": {"color": "#00ff00", "unlit": true}}]})"));
  world.spawn(json::parse(R"({"name": "North", "position": [0, 0, 4], "components": [
      {"type": "MeshRenderer", "material": {"color": "#ff0000", "unlit": true}}]})"));
  PngImage img = frame(world);
  // The points lie at height 0.5, on the boxes' top faces, which are what the camera sees from
  // above. At depth 9.5 the visible half height is about 5.48 m, so 4 m is some 87 pixels: east
  // lands near x 247 and north near y 33.
  const Vec3 east = world.system<RenderSystem>().worldToScreen({4, 0.5f, 0});
  const Vec3 north = world.system<RenderSystem>().worldToScreen({0, 0.5f, 4});
  EXPECT_GT(east.x, 200);
  EXPECT_LT(north.y, 80);
  EXPECT_TRUE(pixelNear(img, 160, 120, 255, 255, 255));
  EXPECT_TRUE(pixelNear(img, int(east.x), int(east.y), 0, 255, 0));
  EXPECT_TRUE(pixelNear(img, int(north.x), int(north.y), 255, 0, 0));

  // From below, the one-sided floor is culled.
  cam.transform().setPosition({0, -10, 0});
  // Pitch -90 looks straight up at the underside of the floor. The black clear colour shows there
  // only if back faces are dropped.
  cam.transform().setEulerAngles({-90, 0, 0});
  img = frame(world);
  EXPECT_TRUE(pixelNear(img, 160, 120, 0, 0, 0));
}

TEST_F(RenderSmokeTest, FogSwallowsTheFarBoxAndSparesTheNearOne) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.loadSceneNow("Foggy");
  const PngImage img = frame(world);
  // Projected after the frame, with the camera that drew it, so the results can serve as pixel
  // positions in that picture.
  const Vec3 near = render.worldToScreen({-2, 0, -7});
  const Vec3 far = render.worldToScreen({6, 0, 26});
  const uint8_t* n = img.pixel(int(near.x), int(near.y));
  // The near box may already take on a little grey from the fog, so its limits are loose. The far
  // one must match the fog colour itself.
  EXPECT_GT(n[0], 170) << "the near box stays mostly red";
  EXPECT_LT(n[1], 90);
  EXPECT_TRUE(pixelNear(img, int(far.x), int(far.y), 128, 128, 128)) << "the far box is all fog";
}

// A two-sided face is lit on whichever side the sun reaches, and shows only ambient light on
// the other; seen from either side.
TEST_F(RenderSmokeTest, TwoSidedFaceIsLitOnTheSideTheSunReaches) {
  // Pitch 90 points straight down, for the camera as for the sun. The sheet looks lit when both
  // pitches are equal, as camera and sun are then on the same side. #808080 is 128, so the lit red
  // is 128 * (0.42 + 1) = 181.8, and with ambient light alone it is 128 * 0.42 = 53.8.
  struct Case {
    float cameraY, cameraPitch, sunPitch;
    int r, g, b;
  };
  // Grey 0.5 under the default ambient (0.42, 0.44, 0.5) and sun (1, 0.96, 0.9).
  const Case cases[] = {{10, 90, 90, 182, 179, 179},
                        {-10, -90, -90, 182, 179, 179},
                        {10, 90, -90, 54, 56, 64},
                        {-10, -90, 90, 54, 56, 64}};
  for (const Case& c : cases) {
    // A new world for each case, while the window stays the same. The old world is gone before the
    // next one attaches.
    World world(windowed());
    attach(world);
    world.spawn(json::parse(fmt::format(R"({{"name": "Cam", "tag": "MainCamera",
        "position": [0, {}, 0], "rotation": [{}, 0, 0], "components": [{{"type": "Camera"}}]}})",
                                        c.cameraY, c.cameraPitch)));
    world.spawn(json::parse(fmt::format(
        R"({{"name": "Sun", "rotation": [{}, 0, 0], "components": [{{"type": "Light"}}]}})",
        c.sunPitch)));
    world.spawn(json::parse(R"({"name": "Sheet", "components": [{"type": "MeshRenderer",
        "mesh": {"shape": "plane", "size": [40, 0, 40]},
        "material": {"color": "#808080", "doubleSided": true}}]})"));
    EXPECT_TRUE(pixelNear(frame(world), 160, 120, c.r, c.g, c.b))
        << "camera at y " << c.cameraY << ", sun pitch " << c.sunPitch;
  }
}

// Far away a sphere is drawn with fewer triangles; brought close it gets all of its own.
TEST_F(RenderSmokeTest, RoundShapesSeenSmallDrawFewerTriangles) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.spawn(json::parse(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, 0],
                              "components": [{"type": "Camera"}]})"));
  GameObject& ball = world.spawn(json::parse(R"({"name": "Ball", "position": [0, 0, 200],
      "components": [{"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 0.5}}]})"));
  // Built here from the same description, so the number follows the sphere's default segments and
  // need not be kept up to date by hand.
  const int full = static_cast<int>(
      MeshFactory::build(ball.getComponent<MeshRenderer>()->mesh).indices.size() / 3);
  frame(world);
  // Without this the low triangle count could also mean that the ball was culled and not drawn at
  // all.
  EXPECT_EQ(render.lastStats().meshesDrawn, 1);
  EXPECT_LT(render.lastStats().triangles, full / 4);
  ball.transform().setPosition({0, 0, 2});
  const PngImage img = frame(world);
  // The ball is the only mesh in the scene, so the frame's total is its own count. Equality also
  // shows that the coarse version was not kept from the frame before.
  EXPECT_EQ(render.lastStats().triangles, full);
  EXPECT_GT(img.pixel(160, 120)[0], 150) << "the white ball fills the middle";
}

TEST_F(RenderSmokeTest, TexturedUnlitBoxShowsItsPictureAndABrokenOneIsLoggedOnce) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.spawn(json::parse(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -5],
                              "components": [{"type": "Camera"}]})"));
  // Unlit, so the picture's pure green reaches the screen without any light changing it.
  world.spawn(json::parse(R"({"name": "Crate", "components": [{"type": "MeshRenderer",
      "material": {"texture": "green.png", "unlit": true}}]})"));
  GameObject& bad = world.spawn(json::parse(R"({"name": "Bad", "position": [3, 0, 0],
      "components": [{"type": "MeshRenderer", "material": {"texture": "broken.png"}}]})"));
  PngImage img = frame(world);
  EXPECT_TRUE(pixelNear(img, 160, 120, 0, 255, 0));
  // A second frame gives the renderer the chance to try the broken file again. The failure has to
  // be remembered, or the log would gain a line with each frame.
  frame(world);
  int errors = 0;
  for (const auto& l : world.log().lines())
    if (l.level == Log::Level::Error && l.text.find("broken.png") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  // A texture that cannot be loaded must not make the object vanish: both boxes count as drawn.
  EXPECT_EQ(render.lastStats().meshesDrawn, 2) << "drawn untextured: " << bad.name();
}

TEST_F(RenderSmokeTest, BlobShadowDarkensTheGroundAndParticlesShow) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.spawn(json::parse(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 10, 0],
      "rotation": [90, 0, 0], "components": [{"type": "Camera"}]})"));
  world.spawn(json::parse(R"({"name": "Ground", "components": [{"type": "MeshRenderer",
      "mesh": {"shape": "plane", "size": [40, 0, 40]}, "material": {"color": "#ffffff", "unlit": true}}]})"));
  world.spawn(json::parse(R"({"name": "Rider", "position": [0, 1, 0], "components": [
      {"type": "BlobShadow", "radius": 1.5, "opacity": 0.8}]})"));
  // With speed 0 all 40 particles sit on one spot, and without fading they keep their full colour,
  // so the layers add up to nearly pure blue even if a single one is soft.
  world.spawn(json::parse(R"({"name": "Sparks", "position": [4, 2, 0], "components": [
      {"type": "ParticleSystem", "burstCount": 40, "emissionRate": 0, "speed": 0, "size": 1.5,
       "fadeOut": false, "color": "#0000ff", "lifetime": 5}]})"));
  const PngImage img = frame(world);
  EXPECT_EQ(render.lastStats().shadows, 1);
  EXPECT_EQ(render.lastStats().particles, 40);
  const uint8_t* under = img.pixel(160, 120);
  // Black at 0.8 opacity over white would leave 255 * 0.2 = 51. The limit of 120 leaves room for a
  // softer blob and is still far from the bare ground.
  EXPECT_LT(under[0], 120) << "the shadow's centre is dark";
  EXPECT_TRUE(pixelNear(img, 5, 5, 255, 255, 255)) << "the ground away from it is not";
  const Vec3 sparks = render.worldToScreen({4, 2, 0});
  EXPECT_TRUE(pixelNear(img, int(sparks.x), int(sparks.y), 0, 0, 255, 10));
}

TEST_F(RenderSmokeTest, EqualShapesShareOneBufferAndChangesAreSeen) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.spawn(json::parse(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -30],
                              "components": [{"type": "Camera"}]})"));
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 50; ++i) {
    GameObject& o = world.spawn(json::parse(R"({"name": "Box", "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 2, 1]}}]})"));
    // Ten columns and five rows: i = 37 goes to x 7 - 5 = 2 and, by integer division, y 3 - 2 = 1.
    // All 50 stay well inside the view from 30 m away.
    o.transform().setPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0});
    boxes.push_back(o.getComponent<MeshRenderer>());
  }
  world.spawn(json::parse(R"({"name": "Behind", "position": [0, 0, -60], "components": [
      {"type": "MeshRenderer", "mesh": "sphere"}]})"));
  frame(world);
  // One buffer for the 50 equal boxes and one for the sphere, which is held in the cache although
  // it is culled.
  EXPECT_EQ(render.lastStats().cachedMeshes, 2u);
  EXPECT_EQ(render.lastStats().meshesDrawn, 50);
  EXPECT_EQ(render.lastStats().meshesCulled, 1) << "the sphere behind the camera";
  // The description is changed in place and nobody tells the renderer, so it has to notice the new
  // values by itself. The other 49 boxes still use the old buffer, which makes three.
  boxes[0]->mesh.size = {3, 3, 3};
  frame(world);
  EXPECT_EQ(render.lastStats().cachedMeshes, 3u);
}

TEST_F(RenderSmokeTest, CachesAreRebuiltAfterReleaseAndAfterANewWindow) {
  World world(windowed());
  RenderSystem& render = attach(world);
  world.loadSceneNow("RedBox");
  frame(world);
  // Whatever this lets go of, the next frame has to load again: the box must still appear.
  world.releaseUnusedAssets();
  EXPECT_GT(frame(world).pixel(160, 120)[0], 150);
  // Detach while the old window still exists, so that its buffers can be freed in the context they
  // belong to. The assignment below creates the new window first and only then destroys the old
  // one.
  render.detachWindow();
  window = std::make_unique<Window>("render test again", 320, 240);
  render.attachWindow(*window);
  const PngImage img = frame(world);
  EXPECT_GT(img.pixel(160, 120)[0], 150) << "no stale buffers of the old context";
  // One mesh, built anew for the new context. A handle left from the old one would mean nothing
  // there.
  EXPECT_EQ(render.lastStats().cachedMeshes, 1u);
}

TEST_F(RenderSmokeTest, ScreenshotIsAReadablePng) {
  test::TempDir dir;
  World world(windowed());
  RenderSystem& render = attach(world);
  world.loadSceneNow("RedBox");
  // Steps the world directly and not through frame, which would swap and so give up the picture
  // before the screenshot reads it.
  world.frame(1.0 / 60.0);
  const std::string path = dir.path() + "/shot.png";
  render.saveScreenshot(path);
  const PngImage back = PngImage::load(path);
  EXPECT_EQ(back.width(), 320);
  EXPECT_EQ(back.height(), 240);
  EXPECT_GT(back.pixel(160, 120)[0], 150);
  EXPECT_TRUE(pixelNear(back, 0, 0, 26, 51, 204));
  // A folder that does not exist is an error for the caller to handle. It is neither created nor
  // silently ignored.
  EXPECT_THROW(render.saveScreenshot(dir.path() + "/no/such/folder/shot.png"), std::runtime_error);
}

TEST_F(RenderSmokeTest, HeadlessWorldRefusesTheWindowAndAWindowMayGoFirst) {
  World headless(test::fixtureOptions());
  EXPECT_THROW(headless.system<RenderSystem>().attachWindow(*window), std::logic_error);
  // With nothing to read from, the image comes back empty instead of the call throwing.
  EXPECT_TRUE(headless.system<RenderSystem>().readPixels().empty());

  // Held by pointers so that the test decides the order of destruction, here the opposite of the
  // usual one.
  auto world = std::make_unique<World>(windowed());
  attach(*world);
  world->loadSceneNow("RedBox");
  frame(*world);
  window.reset();  // the context and its objects go first
  // The world has to go on stepping without its window, and its own destruction below must not
  // touch the context that is already gone.
  world->frame(1.0 / 60.0);
  EXPECT_TRUE(world->system<RenderSystem>().readPixels().empty());
  world.reset();
}

TEST_F(RenderSmokeTest, TheProgramWritesItsLastFrame) {
  test::TempDir dir;
  const std::string shot = dir.path() + "/last.png";
  // Runs as a separate process with its own window. The data folder is a temporary one, so nothing
  // is left behind, and the paths are quoted for the shell.
  const auto r = test::runTarvello(
      "--scene RedBox --frames 3 --data-dir '" + dir.path() + "' --screenshot '" + shot + "'",
      renderContent());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const PngImage img = PngImage::load(shot);
  // The program opens its own 1280 x 720 window, not the fixture's small one, so the box is looked
  // for at (640, 360).
  EXPECT_EQ(img.width(), 1280);
  EXPECT_EQ(img.height(), 720);
  EXPECT_GT(img.pixel(640, 360)[0], 150);
  EXPECT_TRUE(pixelNear(img, 0, 0, 26, 51, 204));
}

// No display needed: the program refuses before it opens anything.
TEST(ScreenshotOptionTest, NeedsAWindowAndAnExistingFolder) {
  test::TempDir dir;
  // Two reasons to refuse: a headless run has no picture to save, and the second path lies in a
  // folder that does not exist.
  for (const std::string& args : {"--headless --frames 1 --screenshot '" + dir.path() + "/x.png'",
                                  "--frames 1 --screenshot '" + dir.path() + "/missing/x.png'"}) {
    const auto r = test::runTarvello("--scene RedBox --data-dir '" + dir.path() + "' " + args,
                                     renderContent());
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.err;
    // Exactly one line on the error stream, so the user gets a short message that mentions the
    // option and not a dump of several errors.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("screenshot"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/x.png"));
  }
}

}  // namespace
}  // namespace tv

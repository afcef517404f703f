/*
 * Checks where the UI places rectangles in the window and which graphic a pointer position hits.
 * The tests spawn canvases from JSON, then ask for screen rectangles, raycasts and coordinate
 * conversions straight away, without running a frame, so the layout has to be brought up to date
 * on demand. Window positions count y down from the top, while anchors and canvas positions count
 * it up from the bottom.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

using uitest::rect;
using uitest::stretched;

// A miss gives an empty string, so EXPECT_STREQ can check for one without handling null.
const char* hitName(UiSystem& ui, Vec2 at) {
  Graphic* g = ui.raycast(at);
  return g ? g->gameObject().name().c_str() : "";
}

TEST(UiLayoutTest, TopmostRaycastTargetWinsAndInactiveOrPassThroughGraphicsAreSkipped) {
  World world(uitest::options());
  world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Under"}, {"components", {stretched(), {{"type", "Image"}}}}},
         {{"name", "Over"},
          {"components", {rect({0.5, 0.5}, {0, 0}, {200, 200}), {{"type", "Image"}}}}},
         {{"name", "Glass"},
          {"components", {stretched(), {{"type", "Image"}, {"raycastTarget", false}}}}},
         {{"name", "Group"},
          {"components", {stretched(), {{"type", "CanvasGroup"}, {"blocksRaycasts", false}}}},
          {"children",
           {{{"name", "InGroup"}, {"components", {stretched(), {{"type", "Image"}}}}}}}},
         {{"name", "Off"},
          {"active", false},
          {"components", {stretched(), {{"type", "Image"}}}}}}}});
  UiSystem& ui = world.system<UiSystem>();
  // Glass, InGroup and Off come later in the tree and also cover this point, but each is passed
  // over for a different reason: its own flag, its group's flag, being inactive.
  EXPECT_STREQ(hitName(ui, {640, 360}), "Over");
  // Outside the 200 x 200 square in the middle, so the pointer falls through to the stretched
  // image.
  EXPECT_STREQ(hitName(ui, {10, 10}), "Under");

  world.find("Over")->setActive(false);
  EXPECT_STREQ(hitName(ui, {640, 360}), "Under");
  world.find("Under")->getComponent<Image>()->raycastTarget = false;
  // Nothing that takes the pointer is left on the canvas, which the sorting checks below rely on.
  EXPECT_STREQ(hitName(ui, {640, 360}), "");

  // A canvas sorted above takes the pointer first, whatever the order of creation.
  world.spawn(
      {{"name", "Top"},
       {"components", {{{"type", "Canvas"}, {"sortOrder", 5}}}},
       {"children", {{{"name", "Popup"}, {"components", {stretched(), {{"type", "Image"}}}}}}}});
  // Created last but sorted below Top, so creation order and sort order disagree.
  world.spawn(
      {{"name", "Bottom"},
       {"components", {{{"type", "Canvas"}, {"sortOrder", -5}}}},
       {"children", {{{"name", "Backdrop"}, {"components", {stretched(), {{"type", "Image"}}}}}}}});
  EXPECT_STREQ(hitName(ui, {640, 360}), "Popup");
  // Now -10 lies under Bottom's -5. Canvas is above both but has no graphic left to hit, so the
  // pointer reaches Backdrop.
  world.find("Top")->getComponent<Canvas>()->sortOrder = -10;
  EXPECT_STREQ(hitName(ui, {640, 360}), "Backdrop");
}

struct WindowCase {
  int width, height;
};

class UiScaleTest : public ::testing::TestWithParam<WindowCase> {};

// A panel pinned 20 units from the top-right corner, a child over its left half.
TEST_P(UiScaleTest, NestedAnchorsFollowTheWindowAndTheCanvasScale) {
  const auto [w, h] = GetParam();
  World world(uitest::options());
  // The size is set before the canvas is spawned, so the first layout already uses the window
  // under test.
  world.input().screenWidth = w;
  world.input().screenHeight = h;
  world.spawn({{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Panel"},
                  {"components",
                   {{{"type", "RectTransform"},
                     {"anchorMin", {1, 1}},
                     {"anchorMax", {1, 1}},
                     {"pivot", {1, 1}},
                     {"anchoredPosition", {-20, -20}},
                     {"sizeDelta", {200, 100}}},
                    {{"type", "Image"}}}},
                  {"children",
                   {{{"name", "Left"},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"anchorMin", {0, 0}},
                        {"anchorMax", {0.5, 1}},
                        {"sizeDelta", {0, 0}}},
                       {{"type", "Image"}}}}}}}}}}});
  UiSystem& ui = world.system<UiSystem>();
  // The geometric mean of the width and height ratios to 1280 x 720. 2560 x 1440 gives 2, 1920 x
  // 720 gives sqrt(1.5 * 1), about 1.22, and 800 x 1280 gives sqrt(0.625 * 1.78), about 1.05.
  const float s = std::exp2((std::log2(w / 1280.0f) + std::log2(h / 720.0f)) / 2);
  EXPECT_NEAR(world.find("Canvas")->getComponent<Canvas>()->scaleFactor(), s, 1e-4);

  const UiRect left = world.find("Left")->getComponent<RectTransform>()->screenRect();
  // In canvas units the panel runs from 220 to 20 left of the window's right edge, and its left
  // half ends at 120. Vertically it covers 20 to 120 below the top.
  EXPECT_NEAR(left.min.x, w - 220 * s, 1e-2);
  EXPECT_NEAR(left.max.x, w - 120 * s, 1e-2);
  EXPECT_NEAR(left.min.y, 20 * s, 1e-2);
  EXPECT_NEAR(left.max.y, 120 * s, 1e-2);
  // The probes sit one canvas unit inside or outside an edge, so an error of more than a unit in
  // position or scale changes the hit.
  EXPECT_STREQ(hitName(ui, {w - 219 * s, 21 * s}), "Left");
  EXPECT_STREQ(hitName(ui, {w - 121 * s, 119 * s}), "Left");
  EXPECT_STREQ(hitName(ui, {w - 119 * s, 60 * s}), "Panel");
  EXPECT_STREQ(hitName(ui, {w - 221 * s, 60 * s}), "");

  // Scaling the panel shrinks it and its child about its pivot, the top-right corner.
  world.find("Panel")->transform().setLocalScale({0.5f, 0.5f, 1});
  // The corner 20 units in from the top right stays put while 200 x 100 becomes 100 x 50: the left
  // half now runs from 120 to 70 units off the right edge and down to 70 below the top.
  const UiRect small = world.find("Left")->getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(small.min.x, w - 120 * s, 1e-2);
  EXPECT_NEAR(small.max.x, w - 70 * s, 1e-2);
  EXPECT_NEAR(small.max.y, 70 * s, 1e-2);
  // This point was on Left before the scaling, so a hit here would mean the raycast still used the
  // old rectangle.
  EXPECT_STREQ(hitName(ui, {w - 150 * s, 40 * s}), "");
  EXPECT_STREQ(hitName(ui, {w - 100 * s, 40 * s}), "Left");
}

// Covers the reference size, an exact doubling, a window stretched in one direction and a portrait
// one, where the two ratios pull apart.
INSTANTIATE_TEST_SUITE_P(Windows, UiScaleTest,
                         ::testing::Values(WindowCase{1280, 720}, WindowCase{2560, 1440},
                                           WindowCase{1920, 720}, WindowCase{800, 1280}));

TEST(UiLayoutTest, ScreenPositionPlacesThePivotOnAWindowPixel) {
  World world(uitest::options());
  world.input().screenWidth = 2560;
  world.input().screenHeight = 1440;
  GameObject& label = world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children", {{{"name", "Label"}, {"components", {rect({0, 0}, {0, 0}, {50, 20})}}}}}});
  auto* rt = label.transform().find("Label")->getComponent<RectTransform>();
  rt->setScreenPosition({1000, 400});
  // The pivot is at the middle of this label, so its centre lands on the given pixel. The scale is
  // exactly 2, which allows comparing without a tolerance.
  EXPECT_EQ(rt->screenRect().center(), Vec2(1000, 400));
  UiSystem& ui = world.system<UiSystem>();
  // x is 1000 / 2 = 500; y is flipped first, (1440 - 400) / 2 = 520.
  EXPECT_EQ(ui.screenToCanvas({1000, 400}), Vec2(500, 520));
  EXPECT_EQ(ui.canvasToScreen({500, 520}), Vec2(1000, 400));
}

}  // namespace
}  // namespace tv

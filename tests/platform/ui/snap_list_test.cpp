/*
 * Presses, drags and taps a five-panel SnapScrollList and checks which panel it comes to rest on.
 * buildList spawns a canvas with the list and a probe object, and the scene's events call the
 * probe by name, so index changes and clicks are counted as a real screen would receive them. drag
 * turns one DragCase row into pointer input, where distance over frames sets the speed at release.
 * Each test runs one frame after building the list before it reads panel positions or sends
 * pointer input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

using uitest::rect;

class PanelProbe : public Component {
 public:
  std::vector<int> changes;
  int clicks = 0;
  void PanelChange(int index) { changes.push_back(index); }
  void Clicked() { ++clicks; }
};
// The strings must match the "method" entries in buildList, since the scene's events find these
// handlers by name.
TV_COMPONENT(PanelProbe) {
  t.method("PanelChange", &PanelProbe::PanelChange);
  t.method("Clicked", &PanelProbe::Clicked);
}

// Five 380 x 280 panels, 400 apart, in a 400 x 300 list at the centre of the window. The
// panels carry buttons.
GameObject& buildList(World& world, int startIndex) {
  json panels = json::array();
  // All five panels are written at position 0. The 400 px spacing comes from the list, which is
  // why Panel4 is found at 400 once Panel3 is centred.
  for (int i = 0; i < 5; ++i)
    panels.push_back(
        {{"name", "Panel" + std::to_string(i)},
         {"components",
          {rect({0.5, 0.5}, {0, 0}, {380, 280}),
           {{"type", "Image"}},
           {{"type", "Button"},
            {"onClick",
             {{{"target", "Probe"}, {"component", "PanelProbe"}, {"method", "Clicked"}}}}}}}});
  return world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Probe"}, {"components", {{{"type", "PanelProbe"}}}}},
         {{"name", "Stages"},
          {"components",
           {rect({0.5, 0.5}, {0, 0}, {400, 300}),
            {{"type", "Image"}, {"color", {1, 1, 1, 0}}},
            {{"type", "SnapScrollList"},
             {"startIndex", startIndex},
             {"onIndexChanged",
              {{{"target", "Probe"}, {"component", "PanelProbe"}, {"method", "PanelChange"}}}}}}},
          {"children", panels}}}}});
}

// Presses at the centre, moves by `dx` pixels evenly over `frames` frames, holds still
// for `hold` frames, releases and lets the list settle.
void drag(World& world, float dx, int frames, int hold) {
  const Vec2 start{640, 360};
  uitest::pointerDown(world, start);
  // Counting from 1 makes the last move land exactly on start + dx, so the release there adds no
  // movement. A dx of -60 over 3 frames is 20 px a frame.
  for (int i = 1; i <= frames; ++i)
    uitest::pointerMove(world, start + Vec2(dx * static_cast<float>(i) / frames, 0));
  // Frames without movement let a swipe lose its speed: 180 px in 10 frames followed by a hold of
  // 20 is expected to spring back.
  test::runFrames(world, hold);
  uitest::pointerUp(world, start + Vec2(dx, 0));
  test::runFrames(world, 90);
}

struct DragCase {
  const char* what;
  int start;
  float dx;  // pixels, negative to the left
  int frames;
  int hold;
  int settled;
};

class SnapListTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(SnapListTest, SettlesOnTheNearestPanelOrTheNextOneAfterASwipe) {
  const DragCase c = GetParam();
  World world(uitest::options());
  buildList(world, c.start);
  test::runFrames(world, 1);
  auto* list = world.find("Stages")->getComponent<SnapScrollList>();
  // The expected changes below are worked out from c.start, so a list that starts elsewhere ends
  // the case here.
  ASSERT_EQ(list->currentIndex(), c.start);
  drag(world, c.dx, c.frames, c.hold);
  EXPECT_TRUE(list->isSettled());
  EXPECT_EQ(list->currentIndex(), c.settled);
  const std::string centred = "Panel" + std::to_string(c.settled);
  // Compared with 0 this leaves practically no slack: the panel must land on the centre, not
  // merely come near it.
  EXPECT_FLOAT_EQ(world.find(centred.c_str())->getComponent<RectTransform>()->anchoredPosition.x,
                  0);
  auto* probe = world.find("Probe")->getComponent<PanelProbe>();
  // One event for the final panel, none for a spring back. The -500 drag passes panel 1 yet must
  // report only 2.
  const std::vector<int> expected =
      c.settled == c.start ? std::vector<int>{} : std::vector<int>{c.settled};
  EXPECT_EQ(probe->changes, expected);
  EXPECT_EQ(probe->clicks, 0) << "a drag is no click on the panel under it";
}

// With panels 400 apart the halfway mark is 200, so a slow -100 returns and a slow -250 goes on.
// The fast -500 has panel 1 nearest, at 1.25 panels, but settles on 2.
INSTANTIATE_TEST_SUITE_P(
    Drags, SnapListTest,
    ::testing::Values(DragCase{"slow quarter panel springs back", 0, -100, 30, 0, 0},
                      DragCase{"slow past half goes on", 0, -250, 50, 0, 1},
                      DragCase{"short fast swipe goes on", 0, -60, 3, 0, 1},
                      DragCase{"long fast swipe passes one and goes to the next", 0, -500, 6, 0, 2},
                      DragCase{"swipe right goes back", 2, 60, 3, 0, 1},
                      DragCase{"fast swipe stopped before release counts as slow", 0, -180, 10, 20,
                               0},
                      DragCase{"drag before the first panel springs back", 0, 300, 60, 0, 0},
                      DragCase{"drag past the last panel stops at it", 3, -800, 120, 0, 4},
                      DragCase{"swipe past the last panel stops at it", 4, -100, 3, 0, 4}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SnapListTest, StartsOnItsStartPanelAndGoesWhereToldAndTapsStillClick) {
  World world(uitest::options());
  buildList(world, 3);
  auto* list = world.find("Stages")->getComponent<SnapScrollList>();
  EXPECT_EQ(list->currentIndex(), 3) << "readable by other behaviours' creation";
  test::runFrames(world, 1);
  EXPECT_FLOAT_EQ(world.find("Panel3")->getComponent<RectTransform>()->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(world.find("Panel4")->getComponent<RectTransform>()->anchoredPosition.x, 400);

  // An index past the end is clamped to the last panel, 4.
  list->GoTo(9);
  test::runFrames(world, 60);
  EXPECT_EQ(list->currentIndex(), 4);
  world.invoke("SnapScrollList", "GoTo", 1);
  test::runFrames(world, 60);
  EXPECT_EQ(list->currentIndex(), 1);
  auto* probe = world.find("Probe")->getComponent<PanelProbe>();
  // The start on panel 3 is missing here because it is not reported as a change.
  EXPECT_EQ(probe->changes, (std::vector<int>{4, 1}));

  uitest::pointerDown(world, {645, 360});
  uitest::pointerUp(world, {645, 360});
  EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
}  // namespace tv

/*
 * Checks that the layout kept between frames is both correct and kept. One test applies a chain of
 * changes to a menu and, after each, compares the kept result with one worked out after
 * forgetLayout. The other counts how many rectangles are laid out again, so a cache that is right
 * but recomputes too much fails as well. Both use the same menu, and the counts depend on its
 * exact tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

using uitest::rect;
using uitest::stretched;

// Everything a frame's layout hands on, and the triangles drawn from it.
struct Snapshot {
  // The name is held as a string and not as a pointer to the graphic, because the last change
  // destroys an object whose row is still in the earlier snapshot. The defaulted comparison covers
  // new fields by itself.
  struct Row {
    std::string name;
    UiFrame frame;
    float alpha;
    std::optional<UiRect> clip;
    bool raycast;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  std::vector<float> vertices;  // positions, uvs and colours, flattened

  bool operator==(const Snapshot&) const = default;
};

// Reads through the same calls the cache serves and does not reset it, so the caller decides
// whether the result is a kept or a fresh one. Rows come in layout order, so a change in drawing
// order also makes two snapshots differ.
Snapshot snapshot(UiSystem& ui) {
  Snapshot s;
  for (const UiSystem::Item& it : ui.layout())
    s.rows.push_back({it.graphic->gameObject().name(), it.frame, it.alpha, it.clip, it.raycast});
  for (const UiVertex& v : ui.buildMesh().vertices)
    s.vertices.insert(s.vertices.end(),
                      {v.position.x, v.position.y, v.uv.x, v.uv.y, static_cast<float>(v.rgba)});
  return s;
}

// A menu with the parts the layout reads: nested anchors, a group, a panel, a clipping
// list, a scaled parent and a text.
GameObject& buildMenu(World& world) {
  return world.spawn(
      {{"name", "Canvas"},
       {"components", {{{"type", "Canvas"}}}},
       {"children",
        {{{"name", "Panel"},
          {"components",
           {rect({0.5, 0.5}, {0, 0}, {600, 400}), {{"type", "Image"}}, {{"type", "CanvasGroup"}}}},
          {"children",
           {{{"name", "Title"},
             {"components",
              {rect({0.5, 1}, {0, -30}, {400, 40}),
               {{"type", "Text"}, {"text", "SCORE: 120"}, {"fontSize", 24}}}}},
            {{"name", "Button"},
             {"components", {rect({0, 0}, {80, 40}, {120, 50}), {{"type", "Image"}}}},
             {"children",
              {{{"name", "Label"},
                {"components", {stretched(), {{"type", "Text"}, {"text", "GO"}}}}}}}}}}},
         {{"name", "List"},
          {"components",
           {rect({0, 0}, {200, 100}, {300, 120}),
            {{"type", "Image"}},
            {{"type", "SnapScrollList"}}}},
          {"children",
           {{{"name", "Card"},
             {"components", {rect({0, 0.5}, {250, 0}, {300, 100}), {{"type", "Image"}}}}}}}},
         {{"name", "Popup"},
          {"components",
           {stretched(), {{"type", "Image"}}, {{"type", "PanelMotion"}, {"startOpen", true}}}},
          {"children",
           {{{"name", "PopupText"},
             {"components",
              {rect({0.5, 0.5}, {0, 0}, {300, 60}), {{"type", "Text"}, {"text", "HELLO"}}}}}}}}}}});
}

// Both the object and its RectTransform must exist: neither lookup is checked for null.
RectTransform& rt(World& w, const char* name) {
  return *w.find(name)->getComponent<RectTransform>();
}

// The text labels a failure through SCOPED_TRACE; without it a mismatch in the shared loop would
// not tell which change caused it.
struct Change {
  const char* what;
  std::function<void(World&)> apply;
};

// After every change the kept layout must equal one worked out from nothing: a stale
// frame, alpha, clip or hit flag shows as a difference.
TEST(UiLayoutCacheTest, KeptLayoutEqualsAFreshOneAfterEachChange) {
  World world(uitest::options());
  buildMenu(world);
  UiSystem& ui = world.system<UiSystem>();
  test::runFrames(world, 3);
  // The order matters, since the changes pile up on one world. Button is hidden, shown again and
  // at the end replaced; Card leaves the list after the clipping and list group steps. A new entry
  // has to alter something visible in the state left by those before it, and must not remove an
  // object that a later one looks up.
  const std::vector<Change> changes = {
      {"position",
       [](World& w) {
         rt(w, "Panel").anchoredPosition = {30, -12};
       }},
      {"size",
       [](World& w) {
         rt(w, "Panel").sizeDelta = {500, 420};
       }},
      {"anchors",
       [](World& w) {
         rt(w, "Button").anchorMax = {0.5f, 0.2f};
       }},
      {"pivot",
       [](World& w) {
         rt(w, "Title").pivot = {0, 1};
       }},
      {"scale of a parent",
       [](World& w) {
         // Different factors for x and y, so mixing up the axes would show, and the panel's
         // children have to follow.
         w.find("Panel")->transform().setLocalScale({0.8f, 1.2f, 1});
       }},
      {"text", [](World& w) { w.find("Title")->getComponent<Text>()->text = "SCORE: 9999"; }},
      {"hidden subtree", [](World& w) { w.find("Button")->setActive(false); }},
      {"shown again",
       [](World& w) { w.find("Panel")->transform().find("Button")->setActive(true); }},
      {"graphic disabled",
       [](World& w) { w.find("Panel")->getComponent<Image>()->setEnabled(false); }},
      {"group alpha", [](World& w) { w.find("Panel")->getComponent<CanvasGroup>()->alpha = 0.4f; }},
      {"group lets the pointer through",
       [](World& w) { w.find("Panel")->getComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"hit flag", [](World& w) { w.find("Card")->getComponent<Image>()->raycastTarget = false; }},
      {"list stops clipping",
       [](World& w) { w.find("List")->getComponent<SnapScrollList>()->clip = false; }},
      {"component added", [](World& w) { w.find("Title")->addComponent<Image>(); }},
      {"group added to the list",
       [](World& w) { w.find("List")->addComponent<CanvasGroup>().alpha = 0.5f; }},
      {"moved to another parent",
       [](World& w) { w.find("Card")->transform().setParent(w.find("Panel"), false); }},
      {"panel closing", [](World& w) { w.find("Popup")->getComponent<PanelMotion>()->Close(); }},
      {"window resized",
       [](World& w) {
         // Against the 1280 x 720 reference this makes the canvas scale 1.5.
         w.input().screenWidth = 1920;
         w.input().screenHeight = 1080;
       }},
      {"canvas reference size",
       [](World& w) {
         // The window is still 1920 x 1080 here, so the scale goes from 1.5 to sqrt(1.875 *
         // 1.40625), about 1.62.
         w.find("Canvas")->getComponent<Canvas>()->referenceResolution = {1024, 768};
       }},
      {"object replaced",
       [](World& w) {
         w.destroy(*w.find("Button"));
         // A frame runs between the two steps, so the new object of the same name does not arrive
         // in the frame in which the old one goes.
         w.frame(1.0 / 60.0);
         w.spawn({{"name", "Button"},
                  {"components", {rect({1, 1}, {-90, -40}, {100, 60}), {{"type", "Image"}}}}})
             .transform()
             .setParent(w.find("Panel"), false);
       }},
  };
  Snapshot before = snapshot(ui);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(world);
    test::runFrames(world, 20);  // panels finish their motion
    // Must be taken before forgetLayout, or both sides of the comparison would be fresh and a
    // stale value could not show.
    const Snapshot kept = snapshot(ui);
    // Guards the test itself: a change without effect would make the kept and fresh layouts equal
    // for no good reason.
    EXPECT_NE(kept, before) << "the change should show";
    // The next snapshot refills the cache from nothing, so the following change starts from a
    // correct state and an error is reported under the step that caused it.
    ui.forgetLayout();
    EXPECT_EQ(kept, snapshot(ui));
    before = kept;
  }
}

TEST(UiLayoutCacheTest, SteadyMenuLaysNothingOutAgainAndAChangeOnlyItsSubtree) {
  World world(uitest::options());
  buildMenu(world);
  UiSystem& ui = world.system<UiSystem>();
  test::runFrames(world, 3);
  // Reading the counter also resets it; this call throws away the work of the first frames.
  ui.layoutCache().takeRelayouts();
  test::runFrames(world, 5);
  EXPECT_EQ(ui.layoutCache().takeRelayouts(), 0u);

  rt(world, "Button").sizeDelta = {140, 50};  // the button and its label
  test::runFrames(world, 1);
  EXPECT_EQ(ui.layoutCache().takeRelayouts(), 2u);

  // A wider window lays out everything on the canvas again, but the list keeps its place
  // from the bottom-left corner, so its card is left alone.
  world.input().screenWidth = 1600;
  test::runFrames(world, 1);
  // The menu has eight rectangles below the canvas: Panel, Title, Button, Label, List, Card, Popup
  // and PopupText. The list is worked out again but comes out the same, so Card is left out and 7
  // remain. Adding an object to buildMenu changes this number.
  EXPECT_EQ(ui.layoutCache().takeRelayouts(), 7u);
}

}  // namespace
}  // namespace tv

// The ride HUD of each park, laid out on a 16:9, a wide phone and a 4:3 screen: no text,
// bar, stick or button covers another, and the charge label reads in the device language.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Device.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

struct Screen {
  int width, height;
};

struct Item {
  std::string name;
  UiRect rect;
};

// Each top-level piece of every canvas in view; a bar and its back ("X2Back") are one piece,
// and a full-screen panel (the pause menu behind its button) is no piece of the HUD.
std::vector<Item> hudItems(World& world, const Screen& screen) {
  std::vector<Item> items;
  const float screenArea = static_cast<float>(screen.width * screen.height);
  for (Canvas* canvas : world.findObjectsOfType<Canvas>()) {
    for (GameObject* child : canvas->transform().children()) {
      if (!child->activeInHierarchy()) continue;
      const auto* rt = child->getComponent<RectTransform>();
      if (!rt) continue;
      const UiRect r = rt->screenRect();
      if (r.empty() || r.width() * r.height() > 0.4f * screenArea) continue;
      std::string name = child->name();
      if (name.size() > 4 && name.ends_with("Back")) name.resize(name.size() - 4);
      bool merged = false;
      for (Item& it : items)
        if (it.name == name) {
          it.rect = {glm::min(it.rect.min, r.min), glm::max(it.rect.max, r.max)};
          merged = true;
        }
      if (!merged) items.push_back({name, r});
    }
  }
  return items;
}

class HudLayoutTest : public testing::TestWithParam<std::tuple<const char*, Screen>> {};

TEST_P(HudLayoutTest, NothingOnTheHudCoversAnythingElse) {
  const auto& [scene, screen] = GetParam();
  World world;
  world.input().screenWidth = screen.width;
  world.input().screenHeight = screen.height;
  world.loadSceneNow(scene);
  test::runFrames(world, 2);
  const std::vector<Item> items = hudItems(world, screen);
  for (const char* want : {"Point", "Ratio", "TrickName", "BestScore", "X1.5", "PauseButton",
                           "ChargeButton", "MoveStick"}) {
    bool found = false;
    for (const Item& it : items) found |= it.name == want;
    EXPECT_TRUE(found) << want << " is on the HUD";
  }
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const UiRect& a = items[i].rect;
      const UiRect& b = items[j].rect;
      EXPECT_TRUE(a.intersect(b).empty())
          << items[i].name << " (" << a.min.x << ", " << a.min.y << ")-(" << a.max.x << ", "
          << a.max.y << ") covers " << items[j].name << " (" << b.min.x << ", " << b.min.y << ")-("
          << b.max.x << ", " << b.max.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parks, HudLayoutTest,
    testing::Combine(testing::Values("FreePlayOpenTest", "FreePlay4", "FreePlay3"),
                     testing::Values(Screen{1280, 720}, Screen{2340, 1080}, Screen{1024, 768})),
    [](const auto& info) {
      const Screen& s = std::get<1>(info.param);
      return std::string(std::get<0>(info.param)) + "_" + std::to_string(s.width) + "x" +
             std::to_string(s.height);
    });

TEST(HudLanguageTest, TheChargeLabelFollowsTheDeviceLanguage) {
  for (const auto& [language, label] :
       {std::pair{Device::Language::English, "JUMP"}, {Device::Language::Japanese, "ジャンプ"}}) {
    World world;
    world.device().setLanguage(language);
    world.loadSceneNow("FreePlayOpenTest");
    test::runFrames(world, 1);
    GameObject* o = world.find("ChargeLabel");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getComponent<Text>()->text, label);
  }
}

}  // namespace
}  // namespace tv

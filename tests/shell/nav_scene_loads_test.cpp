/*
 * Checks scene loads as a table: each row names a component method, the scene it runs in, the
 * scene it should load and the length of the fade. One parameterised test builds the world,
 * applies the row's setup, calls the method by name and counts frames until the load. Rows with an
 * empty target check that nothing is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "modes/FreePlayManager.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

// One operation and its expected load. The fields are filled by position, so a new field belongs
// at the end with a default, as setup has, or the existing rows shift.
struct LoadRow {
  const char* name;
  const char* from;  // scene the operation runs in
  const char* type;  // component class
  const char* method;
  int arg;
  const char* target;  // scene it loads, or "" for none
  float interval;
  // Runs after the component exists and just before the call, to prepare the store, the chosen
  // card or a paused game.
  std::function<void(World&, Component&)> setup = nullptr;
};

// Picks the stage card GoFreePlay acts on: 0, 1 and 2 lead to FreePlayOpenTest, FreePlay4 and
// FreePlay3, while 3 and 4 lead nowhere. The cast is unchecked, so only rows whose type is
// FreePlayManager may use it.
void setPanel(int panel, World&, Component& c) {
  static_cast<FreePlayManager&>(c).paneln = panel;
}

class SceneLoadTableTest : public ::testing::TestWithParam<LoadRow> {};

TEST_P(SceneLoadTableTest, LoadsItsSceneAfterItsInterval) {
  const LoadRow& row = GetParam();
  World world(navtest::navOptions());
  world.loadSceneNow(row.from);
  // With Now at 5, ToMissionF accepts 4 and refuses 5, which the RunnerStage and RunnerStageLocked
  // rows check.
  world.store().setInt("Now", 5);
  navtest::keptSound(world);
  GameObject& holder = world.spawn({{"name", "Holder"}, {"components", {{{"type", row.type}}}}});
  Component* c = holder.getComponent(row.type);
  ASSERT_NE(c, nullptr);
  if (row.setup) row.setup(world, *c);
  // A plain object of the old scene that disappears with it. Where a row reloads the scene it is
  // in, as PauseRestart does, the scene name stays the same and only the marker shows that a load
  // took place.
  world.spawn({{"name", "Marker"}});

  world.invoke(row.type, row.method, row.arg);
  if (!*row.target) {
    EXPECT_FALSE(Fade::busy(world));
    // Sixty frames outlast the longest interval in the table, 0.75 s or 45 frames, so a late load
    // would be caught.
    test::runFrames(world, 60);
    EXPECT_EQ(world.sceneName(), row.from);
    EXPECT_NE(world.find("Marker"), nullptr) << "nothing was loaded";
    return;
  }
  const SceneFader* fader = Fade::find(world);
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->target(), row.target);
  EXPECT_FLOAT_EQ(fader->interval(), row.interval);

  // 0.1 s gives 6 frames, 0.25 s gives 15 and 0.75 s gives 45. Rounding keeps a float product just
  // below a whole number from losing a frame.
  const int frames = static_cast<int>(std::lround(row.interval * 60));
  // Stops one frame short, so the checks on either side pin the load to one exact frame.
  test::runFrames(world, frames - 1);
  EXPECT_NE(world.find("Marker"), nullptr) << "still fading out";
  EXPECT_EQ(world.sceneName(), row.from);
  test::runFrames(world, 1);
  EXPECT_EQ(world.find("Marker"), nullptr) << "loaded after " << frames << " frames";
  EXPECT_EQ(world.sceneName(), row.target);
  // Matters most for the rows that pause first: the fade must finish on time although the game was
  // stopped, and the new scene must run at normal speed.
  EXPECT_EQ(world.time().timeScale, 1);
}

// The first field becomes the test's name, so it must be unique and made of letters and digits.
// HomeFirstFreePlay relies on a store without Tuto; HomeLaterFreePlay sets it to 1 and gets
// StageSelect instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, SceneLoadTableTest,
    ::testing::Values(
        LoadRow{"TitleStart", "Title", "Title", "ToHome", 0, "Home", 0.1f},
        LoadRow{"PauseHome", "FreePlay4", "PauseFreePlay", "ToHome", 0, "Home", 0.1f},
        LoadRow{"StageListHome", "StageSelect", "FreePlayManager", "GoHome", 0, "Home", 0.1f},
        LoadRow{"RunnerListHome", "StageSelect", "MissionManager", "ToHome", 0, "Home", 0.25f},
        LoadRow{"RunnerListClickHome", "StageSelect", "MissionManager", "OnClickHome", 0, "Home",
                0.75f},
        LoadRow{"BackHome", "Settings", "BackHome", "ToHome", 0, "Home", 0.1f},
        LoadRow{"HomeMissions", "Home", "HomeManager", "ToMissionSelect", 0, "MissionSelect", 0.1f},
        LoadRow{"HomeBattle", "Home", "HomeManager", "ToBattle", 0, "Battle", 0.1f},
        LoadRow{"HomeFirstFreePlay", "Home", "HomeManager", "FreePlay", 0, "FreePlayOpenTest",
                0.1f},
        LoadRow{"HomeLaterFreePlay", "Home", "HomeManager", "FreePlay", 0, "StageSelect", 0.1f,
                [](World& w, Component&) { w.store().setInt("Tuto", 1); }},
        LoadRow{"HomeEdit", "Home", "HomeManager", "ToEdit", 0, "Edit", 0.1f},
        LoadRow{"HomeFreeCoins", "Home", "HomeManager", "ToFreeCoins", 0, "FreeCoins", 0.1f},
        LoadRow{"HomeSettings", "Home", "HomeManager", "ToSettings", 0, "Settings", 0.1f},
        LoadRow{"Park1", "StageSelect", "FreePlayManager", "GoFreePlay", 0, "FreePlayOpenTest",
                0.1f, [](World& w, Component& c) { setPanel(0, w, c); }},
        LoadRow{"Park2", "StageSelect", "FreePlayManager", "GoFreePlay", 0, "FreePlay4", 0.1f,
                [](World& w, Component& c) { setPanel(1, w, c); }},
        LoadRow{"Park3", "StageSelect", "FreePlayManager", "GoFreePlay", 0, "FreePlay3", 0.1f,
                [](World& w, Component& c) { setPanel(2, w, c); }},
        LoadRow{"Card4LeadsNowhere", "StageSelect", "FreePlayManager", "GoFreePlay", 0, "", 0,
                [](World& w, Component& c) { setPanel(3, w, c); }},
        LoadRow{"Card5LeadsNowhere", "StageSelect", "FreePlayManager", "GoFreePlay", 0, "", 0,
                [](World& w, Component& c) { setPanel(4, w, c); }},
        LoadRow{"RunnerStage", "StageSelect", "MissionManager", "ToMissionF", 4, "Stage", 0.25f},
        LoadRow{"RunnerStageLocked", "StageSelect", "MissionManager", "ToMissionF", 5, "", 0},
        LoadRow{"PauseRestart", "FreePlay3", "PauseFreePlay", "ToRestart", 0, "FreePlay3", 0.1f},
        LoadRow{"PauseRestartPaused", "FreePlayOpenTest", "PauseFreePlay", "ToRestart", 0,
                "FreePlayOpenTest", 0.1f,
                [](World& w, Component&) { w.invoke("PauseFreePlay", "PauseNow", 0); }},
        LoadRow{"PauseHomePaused", "FreePlay4", "PauseFreePlay", "ToHome", 0, "Home", 0.1f,
                [](World& w, Component&) { w.invoke("PauseFreePlay", "PauseNow", 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv

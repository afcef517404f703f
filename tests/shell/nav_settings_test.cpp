/*
 * Checks the settings screen, the pause menu and the coin popup, each through a small fixture that
 * builds its World and keeps pointers into it. The settings and pause cases use the game's own
 * content, so real sources play and the cue log shows what each button did. The popup is built
 * from inline JSON and advanced one fixed step at a time, so its height can be checked step by
 * step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/RectTransform.h"
#include "shell/EditHomeManager.h"
#include "shell/PauseFreePlay.h"
#include "shell/SettingsController.h"
#include "shell/UIController_Overlay.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

using navtest::cues;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The light colour marks the active choice and the dark one the other. They are 242/255 and
// 140/255, compared exactly.
const Color kLight{0.9490196f, 0.9490196f, 0.9490196f, 1};
const Color kDark{0.54901963f, 0.54901963f, 0.54901963f, 1};

// The settings screen over the game's own sound object, so the music really plays.
struct SettingsScreen {
  // The pointers below refer to objects inside this World and are valid only as long as it lives
  // and the scene stays loaded.
  World world;
  SoundController* sc = nullptr;
  SettingsController* settings = nullptr;

  explicit SettingsScreen(int se) {
    // SE is 0 for sound on and 1 for off. It is stored before the load so that the screen wakes
    // with it.
    world.store().setInt("SE", se);
    world.loadSceneNow("Settings");
    sc = world.find("BGMManager")->getComponent<SoundController>();
    settings = world.findObjectOfType<SettingsController>();
  }
  Color colour(const char* button) { return world.find(button)->getComponent<Image>()->color; }
  AudioSource& music() { return *sc->source(0); }
};

TEST(SettingsTest, HighlightFollowsTheSavedSettingAndThePolicyPanelStartsHidden) {
  for (int se : {0, 1}) {
    SettingsScreen s(se);
    EXPECT_EQ(s.colour("SoundOn"), se ? kDark : kLight) << se;
    EXPECT_EQ(s.colour("SoundOff"), se ? kLight : kDark) << se;
    // A null result stands for a hidden panel, since find skips inactive objects.
    EXPECT_EQ(s.world.find("PPPanel"), nullptr);
    s.settings->openPP();
    EXPECT_NE(s.world.find("PPPanel"), nullptr);
    s.settings->closePP();
    EXPECT_EQ(s.world.find("PPPanel"), nullptr);
  }
}

TEST(SettingsTest, SoundOnWhileOnDoesNotRestartTheMusic) {
  SettingsScreen s(0);
  test::runFrames(s.world, 20);
  const double at = s.music().time();
  const size_t before = s.world.soundCues().size();
  s.settings->SoundOnAc();
  // No frame runs after the time is noted, so even a restart that logged no cue would show up as a
  // changed position.
  EXPECT_THAT(cues(s.world, before), IsEmpty());
  EXPECT_EQ(s.music().time(), at);
  EXPECT_TRUE(s.music().isPlaying());
}

TEST(SettingsTest, SoundOffTwiceKeepsItOffAndOnRestartsTheMusicFromItsStart) {
  SettingsScreen s(0);
  test::runFrames(s.world, 20);
  s.settings->SoundOffAc();
  // The second press must not act as a toggle and turn the sound back on.
  s.settings->SoundOffAc();
  EXPECT_EQ(s.world.store().getInt("SE"), 1);
  EXPECT_TRUE(s.music().isPaused());
  EXPECT_EQ(s.colour("SoundOff"), kLight);
  EXPECT_EQ(s.colour("SoundOn"), kDark);

  s.settings->SoundOnAc();
  EXPECT_EQ(s.world.store().getInt("SE"), 0);
  EXPECT_TRUE(s.music().isPlaying());
  EXPECT_EQ(s.music().time(), 0) << "from its beginning, not resumed";
  EXPECT_EQ(s.colour("SoundOn"), kLight);
}

// A park with the pause menu template.
struct PausedPark {
  World world;
  PauseFreePlay* pause = nullptr;
  explicit PausedPark(bool withSound) {
    world.loadSceneNow("Settings");  // any scene of the game's content will do
    if (!withSound)
      for (GameObject* r : world.roots())
        if (r->name() == "BGMManager") world.destroy(*r);
    // The frame lets the removal finish before the menu is created.
    test::runFrames(world, 1);
    world.instantiate("PausePanel");
    pause = world.findObjectOfType<PauseFreePlay>();
  }
  bool panelShown() { return world.find("PausePanel") != nullptr; }
};

TEST(PauseTest, PauseFreezesTimeAndEveryWayOutRestoresIt) {
  PausedPark park(true);
  ASSERT_NE(park.pause, nullptr);
  EXPECT_FALSE(park.panelShown());
  const size_t before = park.world.soundCues().size();
  park.pause->PauseNow();
  EXPECT_TRUE(park.panelShown());
  EXPECT_THAT(cues(park.world, before),
              ElementsAre("BGMManager#23 stop", "BGMManager#12 pause", "BGMManager#16 pause"));
  // Physics steps are counted because they stop when the time scale is 0, while frames go on.
  const int64_t steps = park.world.time().fixedStepCount;
  test::runFrames(park.world, 10);
  EXPECT_EQ(park.world.time().fixedStepCount, steps) << "no physics step while paused";

  park.pause->PauseUnlock();
  EXPECT_FALSE(park.panelShown());
  test::runFrames(park.world, 10);
  EXPECT_GT(park.world.time().fixedStepCount, steps);

  park.pause->PauseNow();
  // Cleared first, so the 1 seen after ToHome can only come from that call.
  EditHomeManager::Count = 0;
  const size_t home = park.world.soundCues().size();
  park.pause->ToHome();
  EXPECT_EQ(park.world.time().timeScale, 1) << "normal time before the load";
  EXPECT_EQ(EditHomeManager::Count, 1);
  EXPECT_THAT(cues(park.world, home),
              ElementsAre("BGMManager#1 play", "BGMManager#4 stop", "BGMManager#19 stop",
                          "BGMManager#20 stop", "BGMManager#21 stop", "BGMManager#0 resume"));
  // Count is static and outlives this World; left at 1, it would make a later HomeManager owe an
  // interstitial.
  EditHomeManager::Count = 0;
}

// Pausing and restarting must still stop and restore time when there is no sound object to call.
TEST(PauseTest, WorksWithoutASoundController) {
  PausedPark park(false);
  ASSERT_EQ(park.world.find("BGMManager"), nullptr);
  const size_t before = park.world.soundCues().size();
  park.pause->PauseNow();
  EXPECT_EQ(park.world.time().timeScale, 0);
  park.pause->ToRestart();
  EXPECT_EQ(park.world.time().timeScale, 1);
  EXPECT_THAT(cues(park.world, before), IsEmpty());
}

// The coin popup over a rider standing in front of the camera.
struct Popup {
  World world;
  UIController_Overlay* overlay = nullptr;
  Popup() {
    world.spawn(
        R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})"_json);
    world.spawn(R"({"name": "Rider", "tag": "Player", "position": [0, 0, 10]})"_json);
    GameObject& canvas = world.spawn(R"({"name": "CanvasGetCoin",
      "components": [{"type": "Canvas"}],
      "children": [{"name": "GetText", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 60]}, {"type": "Text", "text": "+10"},
        {"type": "PanelMotion", "duration": 0.1}, {"type": "UIController_Overlay"}]}]})"_json);
    overlay = canvas.transform().find("GetText")->getComponent<UIController_Overlay>();
  }
  // One fixed step per frame.
  void steps(int n) {
    // Each frame lasts exactly one fixed step, so the number of steps gives the height: 0.01 per
    // rising step.
    for (int i = 0; i < n; ++i) world.frame(world.time().fixedDeltaTime);
  }
  bool out() { return overlay->gameObject().getComponent<PanelMotion>()->wantsOpen(); }
};

TEST(OverlayTest, OneRiseAboveTheRiderThenHiddenUntilRestarted) {
  Popup p;
  p.steps(2);  // finds its rectangle, then starts rising
  EXPECT_TRUE(p.out());
  EXPECT_EQ(p.overlay->cc, 1);
  const RectTransform* rt = p.overlay->gameObject().getComponent<RectTransform>();
  const UiRect first = rt->screenRect();
  p.steps(10);
  // Screen y grows downwards, so a smaller value is higher up.
  EXPECT_LT(rt->screenRect().center().y, first.center().y) << "rises on screen";
  // Of the 12 steps so far the first only found the rectangle, so 11 have risen: 1.4 + 11 * 0.01 =
  // 1.51.
  EXPECT_NEAR(p.overlay->offset.y, 1.51f, 1e-4);

  p.overlay->flag = 0;  // a coin picked up mid-rise does not restart it
  p.steps(1);
  EXPECT_NEAR(p.overlay->offset.y, 1.52f, 1e-4);

  // The flag stays 0 during the rise and turns 1 at its end. The limit of 100 keeps a popup that
  // never finishes from hanging the test.
  int more = 0;
  while (p.overlay->flag == 0 && more < 100) p.steps(1), ++more;
  EXPECT_EQ(more, 9);
  EXPECT_FALSE(p.out());
  // The tolerance is tighter here because the offset is set back to its start value, with no
  // rounding error from repeated additions.
  EXPECT_NEAR(p.overlay->offset.y, 1.4f, 1e-6);
  EXPECT_EQ(p.overlay->cc, 0);
  p.steps(30);
  EXPECT_EQ(p.overlay->flag, 1) << "stays hidden";
  EXPECT_FALSE(p.out());

  p.overlay->flag = 0;
  // One step is enough this time, as the rectangle is already known: 1.4 + 0.01 = 1.41.
  p.steps(1);
  EXPECT_TRUE(p.out());
  EXPECT_NEAR(p.overlay->offset.y, 1.41f, 1e-4);
}

TEST(OverlayTest, WaitsForANewRiderWhenTheOldOneIsGone) {
  Popup p;
  p.steps(3);
  const float y = p.overlay->offset.y + 0.01f;  // the frame of the destroy still rises
  p.world.destroy(*p.world.find("Rider"));
  // The first of the six steps still rises, as y allows for; the other five must add nothing.
  p.steps(6);
  EXPECT_EQ(p.overlay->offset.y, y) << "no rider, no rise";
  // The name differs on purpose: what the two riders share is the Player tag.
  p.world.spawn(R"({"name": "Rider2", "tag": "Player", "position": [0, 0, 10]})"_json);
  p.steps(2);  // one step to find it, one to rise
  EXPECT_NEAR(p.overlay->offset.y, y + 0.01f, 1e-4);
}

}  // namespace
}  // namespace tv

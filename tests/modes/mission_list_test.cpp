// The mission list scene as the player meets it: its buttons by progress, its play button,
// the replay buttons and the arrival from a mission gate in free play.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modes/MissionSelect.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/SceneFader.h"
#include "shell/SoundLookup.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

using navtest::events;
using ::testing::Contains;

// Loads the MissionSelect scene over saved progress and checks what its buttons save and load.
// MissionList owns the World, writes the keys before the load and runs one frame, so each test
// begins with the start-up done. A test then clicks a button by name or calls the MissionSelect
// method itself. The outcome is read from the saved keys, the logged events and the fade's target
// scene, so the Mission scene need not finish loading.
class MissionList {
 public:
  explicit MissionList(int now) {
    world.store().setInt("Now", now);
    world.store().setInt("Syokai", 1);  // no consent dialog in the way
    world.loadSceneNow("MissionSelect");
    test::runFrames(world, 1);
    list = world.findObjectOfType<MissionSelect>();
  }
  int key(std::string_view k) { return world.store().getInt(k); }
  bool loading(const char* scene) {
    // The busy check comes first, so the pointer from find is followed only while a fade is
    // running.
    return Fade::busy(world) && Fade::find(world)->target() == scene;
  }

  World world;
  MissionSelect* list = nullptr;
};

TEST(MissionListTest, ButtonsOpenUpToTheCurrentMission) {
  MissionList m(3);
  ASSERT_NE(m.list, nullptr);
  ASSERT_EQ(m.list->MissionButtons.size(), 18u);
  for (int b = 0; b < 18; ++b)
    EXPECT_EQ(m.list->MissionButtons[b]->activeSelf(), b <= 3) << "button " << b;
  EXPECT_FALSE(m.list->NS->activeSelf());
}

TEST(MissionListTest, PlayStartsTheCurrentMissionInProgressMode) {
  MissionList m(5);
  // A replay mode left over from earlier, so the 0 below proves that play resets it.
  m.world.store().setInt("PorM", 1);
  ASSERT_TRUE(m.world.uiScript("click", "PlayButton"));
  test::runFrames(m.world, 1);
  EXPECT_EQ(m.key("PorM"), 0);
  EXPECT_TRUE(m.loading("Mission"));
  EXPECT_THAT(events(m.world), Contains("ToMission5"));
}

TEST(MissionListTest, WithEveryMissionClearedPlayShowsTheNoticeAndLoadsNothing) {
  MissionList m(19);
  m.list->ToMission();
  EXPECT_TRUE(m.list->NS->activeSelf());
  EXPECT_FALSE(Fade::busy(m.world));
  m.list->CloseNS();
  EXPECT_FALSE(m.list->NS->activeSelf());
}

struct Pick {
  int now, button;
  int porm, snow;
  const char* event;
};

class PickTest : public ::testing::TestWithParam<Pick> {};

TEST_P(PickTest, AListButtonReplaysAClearedMissionOrPlaysTheCurrentOne) {
  const Pick& p = GetParam();
  MissionList m(p.now);
  // The button number is one above the saved mission and two above the one in the event: button 3
  // saves SNow 2 and logs ToMission1.
  m.list->ToMissionButton(p.button);
  EXPECT_EQ(m.key("PorM"), p.porm);
  EXPECT_EQ(m.key("SNow"), p.snow);
  EXPECT_TRUE(m.loading("Mission"));
  EXPECT_THAT(events(m.world), Contains(p.event));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PickTest,
                         ::testing::Values(Pick{6, 3, 1, 2, "ToMission1"},  // a replay
                                           Pick{6, 7, 0, 6, "ToMission5"},  // the current one
                                           Pick{19, 18, 1, 17, "ToMission16"}));

TEST(MissionListTest, ArrivingFromAMissionGateGoesStraightIntoTheMission) {
  MissionList m(2);
  SoundController* sc = findSoundController(m.world);
  ASSERT_NE(sc, nullptr);
  sc->isM = 1;
  // The constructor has already run a frame, so the counter goes back to 0: 19 fixed steps then
  // pass without a fade, and the 20th clears isM and starts it.
  m.list->count = 0;
  for (int i = 0; i < 19; ++i) m.world.frame(m.world.time().fixedDeltaTime);
  EXPECT_FALSE(Fade::busy(m.world));
  m.world.frame(m.world.time().fixedDeltaTime);
  EXPECT_EQ(sc->isM, 0);
  EXPECT_TRUE(m.loading("Mission"));
}

TEST(MissionListTest, SelectSlidesTheListInAndBackOut) {
  MissionList m(0);
  ASSERT_TRUE(m.world.uiScript("click", "SelectButton"));
  test::runFrames(m.world, 30);
  const Animator* list = m.world.find("MissionSelect")->getComponent<Animator>();
  EXPECT_TRUE(list->GetBool("isEditBoardIn"));
  EXPECT_TRUE(m.world.find("MissionHome")->getComponent<Animator>()->GetBool("isEditHomeOut"));
  ASSERT_TRUE(m.world.uiScript("click", "Mission1"));
  test::runFrames(m.world, 1);
  EXPECT_TRUE(m.loading("Mission"));
}

}  // namespace
}  // namespace tv

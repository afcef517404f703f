/*
 * Checks the park cards and the runner stages of the StageSelect scene. The paging and colour
 * cases press the scene's own buttons or just load it, then read texts, images and page numbers.
 * The cases about choosing an entry spawn a second list component and call it directly, then
 * compare sound cues, logged events, saved keys and the fade's target scene. Progress reaches the
 * lists through the store, so whether a key is written before or after the scene load matters.
 * Each case builds its own World, so nothing carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modes/FreePlayManager.h"
#include "modes/MissionManager.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneFader.h"
#include "platform/ui/Text.h"
#include "tests/shell/NavKit.h"

namespace tv {
namespace {

using navtest::cues;
using navtest::events;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Long enough for a snapping list to come to rest.
void click(World& world, const char* name, int settleFrames = 90) {
  // A failed ASSERT leaves only this helper, so the calling test still runs on to its own checks.
  ASSERT_TRUE(world.uiScript("click", name)) << name;
  test::runFrames(world, settleFrames);
}

std::string text(World& world, const char* name) {
  return world.find(name)->getComponent<Text>()->text;
}

TEST(FreePlayListTest, NumberTextFollowsTheCentredCard) {
  World world;
  world.loadSceneNow("StageSelect");
  test::runFrames(world, 1);
  auto* list = world.findObjectOfType<FreePlayManager>();
  EXPECT_EQ(text(world, "StageNum"), "1/5");
  click(world, "NextButton");
  click(world, "NextButton");
  // paneln counts from 0 and the label from 1, so two steps forward give 2 and "3/5".
  EXPECT_EQ(list->paneln, 2);
  EXPECT_EQ(text(world, "StageNum"), "3/5");
  click(world, "PrevButton");
  click(world, "PrevButton");
  EXPECT_EQ(list->paneln, 0);
  EXPECT_EQ(text(world, "StageNum"), "1/5");
}

struct ParkCase {
  int panel;
  std::vector<std::string> events;
  const char* scene;  // "" when the card leads nowhere
  std::vector<std::string> cues;
};

class GoFreePlayTest : public ::testing::TestWithParam<ParkCase> {};

TEST_P(GoFreePlayTest, EachCardOpensItsParkWithItsMusic) {
  World world(navtest::navOptions());
  world.loadSceneNow("StageSelect");
  navtest::keptSound(world);
  // Cues are compared from this index on, which leaves out whatever loading the scene and setting
  // up the sound had already played.
  const size_t before = world.soundCues().size();
  auto& list = navtest::spawnWith<FreePlayManager>(world, "FreePlayManager");
  list.paneln = GetParam().panel;
  list.GoFreePlay();
  EXPECT_THAT(events(world), ElementsAreArray(GetParam().events));
  EXPECT_THAT(cues(world, before), ElementsAreArray(GetParam().cues));
  // Tests the first character: "" starts with the terminating zero and counts as no scene, so the
  // pointer itself must not be null.
  if (*GetParam().scene) {
    ASSERT_TRUE(Fade::busy(world));
    EXPECT_EQ(Fade::find(world)->target(), GetParam().scene);
  } else {
    EXPECT_FALSE(Fade::busy(world));
  }
}

// The first two cues come with every card, even those that lead nowhere. The third cue, the event
// and the fade belong only to cards 0 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cards, GoFreePlayTest,
    ::testing::Values(ParkCase{0,
                               {"GoFreePlay5"},
                               "FreePlayOpenTest",
                               {"BGMManager#1 play", "BGMManager#0 pause", "BGMManager#21 play"}},
                      ParkCase{1,
                               {"GoFreePlay4"},
                               "FreePlay4",
                               {"BGMManager#1 play", "BGMManager#0 pause", "BGMManager#20 play"}},
                      ParkCase{2,
                               {"GoFreePlay3"},
                               "FreePlay3",
                               {"BGMManager#1 play", "BGMManager#0 pause", "BGMManager#19 play"}},
                      ParkCase{3, {}, "", {"BGMManager#1 play", "BGMManager#0 pause"}},
                      ParkCase{4, {}, "", {"BGMManager#1 play", "BGMManager#0 pause"}}));

const Color kCleared{0.9f, 0.9f, 0.9f, 1};
const Color kCurrent{0.5037736f, 1.0f, 0.5814148f, 1};
const Color kLocked{0.37f, 0.37f, 0.37f, 1};

class RunnerColoursTest : public ::testing::TestWithParam<int> {};

TEST_P(RunnerColoursTest, StagesAreColouredByTheSavedProgress) {
  const int now = GetParam();
  World world;
  world.store().setInt("Syokai", 1);  // not a first launch, which would reset "Now"
  // Progress has to be stored before the load, because the colours are checked straight after it
  // without running a frame.
  world.store().setInt("Now", now);
  world.loadSceneNow("StageSelect");
  for (int b = 1; b <= MissionManager::kStages; ++b) {
    GameObject* g = world.find("S" + std::to_string(b));
    ASSERT_NE(g, nullptr) << b;
    // With Now 5, stages 1 to 4 are cleared, 5 is current and the rest are locked. With Now 0
    // every stage is locked, since b starts at 1.
    const Color want = b < now ? kCleared : b == now ? kCurrent : kLocked;
    EXPECT_EQ(g->getComponent<Image>()->color, want) << "stage " << b << " with Now " << now;
  }
}

INSTANTIATE_TEST_SUITE_P(Progress, RunnerColoursTest, ::testing::Values(0, 1, 5, 27, 28));

TEST(RunnerListTest, LockedStageIsRefusedWithTheCloseClick) {
  World world(navtest::navOptions());
  world.loadSceneNow("StageSelect");
  navtest::keptSound(world);
  const size_t before = world.soundCues().size();
  auto& list = navtest::spawnWith<MissionManager>(world, "MissionManager");
  // The argument counts from 0, so this asks for stage 1, which is still locked when the test has
  // saved no progress.
  list.ToMissionF(0);
  EXPECT_THAT(cues(world, before), ElementsAre("BGMManager#2 play"));
  EXPECT_FALSE(Fade::busy(world));
  EXPECT_FALSE(world.store().has("PorM"));
  EXPECT_TRUE(navtest::logged(world, "NotYet"));
}

TEST(RunnerListTest, ClearedAndCurrentStagesStartAsReplays) {
  for (int f : {2, 4}) {  // stage 3 is cleared, stage 5 is the current one
    World world(navtest::navOptions());
    world.loadSceneNow("StageSelect");
    // Written after the load, since a world without "Syokai" counts as a first launch and would
    // reset it. The list spawned below then finds 5.
    world.store().setInt("Now", 5);
    navtest::keptSound(world);
    const size_t before = world.soundCues().size();
    navtest::spawnWith<MissionManager>(world, "MissionManager").ToMissionF(f);
    EXPECT_EQ(world.store().getInt("PorM"), 1);
    EXPECT_EQ(world.store().getInt("Mission"), f + 1);
    EXPECT_THAT(cues(world, before), ElementsAre("BGMManager#0 pause", "BGMManager#3 play"));
    EXPECT_EQ(Fade::find(world)->target(), "Stage");
  }
}

TEST(RunnerListTest, BackgroundFollowsThePage) {
  World world;
  world.loadSceneNow("StageSelect");
  click(world, "RunnerButton", 20);
  const Color pages[] = {{0.247f, 0.423f, 0.76f, 1}, {0.726f, 0.35f, 0.35f, 1}};
  for (const Color& want : pages) {
    click(world, "RunnerNext");
    EXPECT_EQ(world.find("BGPanel")->getComponent<Image>()->color, want);
  }
  // Two steps back undo the two above and return to page 0, whose background is plain white.
  click(world, "RunnerPrev");
  click(world, "RunnerPrev");
  EXPECT_EQ(world.find("BGPanel")->getComponent<Image>()->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(world.findObjectOfType<MissionManager>()->paneln, 0);
}

}  // namespace
}  // namespace tv

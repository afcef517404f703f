/*
 * Checks which audio sources the controller's cues start, stop or pause, and how the stored "SE"
 * value (1 means sound off) holds them back. The tests build a fresh World, so store and sources
 * carry nothing over from one to the next. The sources must exist before the controller, which may
 * start source 0 as it is created; after that the tests call cues and look at sources by index.
 * The last test goes through SoundManager, which writes "SE" and acts on the same source 0.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/store/Store.h"
#include "shell/SoundController.h"
#include "shell/SoundManager.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// A "BGMManager" with 26 looping sources, like the kept one of the game.
SoundController& makeController(World& world) {
  GameObject& g = world.createObject("BGMManager");
  for (int i = 0; i < SoundController::kSourceCount; ++i) {
    auto& s = g.addComponent<AudioSource>();
    s.clip = "OpenSomething";
    s.loop = true;
  }
  return g.addComponent<SoundController>();
}

bool playing(SoundController& sc, int i) { return sc.source(i)->isPlaying(); }

TEST(SoundControllerTest, MenuMusicStartsAtCreationUnlessSoundIsOff) {
  {
    World world;
    auto& sc = makeController(world);
    EXPECT_TRUE(playing(sc, 0));
    EXPECT_EQ(world.store().getInt("BGMSintyoku"), 1);
  }
  // "SE" has to be in the store before the controller is made, because the menu music is decided
  // at creation and no frame runs in between.
  World world;
  world.store().setInt("SE", 1);
  auto& sc = makeController(world);
  EXPECT_FALSE(playing(sc, 0));
  // Asks for the key itself, so that the 0 below is known to be a written value and not a missing
  // entry.
  EXPECT_TRUE(world.store().has("BGMSintyoku"));
  EXPECT_EQ(world.store().getInt("BGMSintyoku"), 0);
}

struct CueCase {
  void (SoundController::*cue)();
  std::vector<int> sources;
};

class CueTableTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(CueTableTest, PlayCueStartsExactlyItsSources) {
  World world;
  auto& sc = makeController(world);
  // Source 0 already plays from creation. Left running, it would show up as an unexpected source
  // in every case but Play.
  sc.source(0)->Stop();
  (sc.*GetParam().cue)();
  // Walks over every source, so a cue that starts one too many fails as surely as one that starts
  // too few. Idle, for example, needs 12 and 16 playing and the other 24 silent.
  for (int i = 0; i < SoundController::kSourceCount; ++i) {
    const bool expected = std::count(GetParam().sources.begin(), GetParam().sources.end(), i) > 0;
    EXPECT_EQ(playing(sc, i), expected) << "source " << i;
  }
}

// No cue here lists source 14, so the table expects it to stay silent throughout.
INSTANTIATE_TEST_SUITE_P(
    Cues, CueTableTest,
    ::testing::Values(
        CueCase{&SoundController::Play, {0}}, CueCase{&SoundController::OpenSomething, {1}},
        CueCase{&SoundController::CloseSomething, {2}},
        CueCase{&SoundController::StartSomething, {3}},
        CueCase{&SoundController::StartStage, {4}}, CueCase{&SoundController::FailStage, {5}},
        CueCase{&SoundController::SucStage, {6}}, CueCase{&SoundController::HitObsta, {7}},
        CueCase{&SoundController::GetCoin, {8}}, CueCase{&SoundController::GetSheild, {9}},
        CueCase{&SoundController::HitSheild, {10}}, CueCase{&SoundController::Jump, {11}},
        CueCase{&SoundController::Idle, {12, 16}}, CueCase{&SoundController::Land, {13}},
        CueCase{&SoundController::GetSkin, {15}}, CueCase{&SoundController::BigLand, {17}},
        CueCase{&SoundController::StartButton, {18}}, CueCase{&SoundController::Stage3, {19}},
        CueCase{&SoundController::Stage2, {20}}, CueCase{&SoundController::Stage1, {21}},
        CueCase{&SoundController::Neg, {22}}, CueCase{&SoundController::GrindIn, {23}},
        CueCase{&SoundController::Shooting, {24}}, CueCase{&SoundController::Brake, {25}}));

TEST(SoundControllerTest, StopAndPauseCuesAndTheSoundSetting) {
  World world;
  auto& sc = makeController(world);
  sc.StartStage();
  sc.Stage1();
  sc.Stage2();
  sc.Stage3();
  sc.GrindIn();
  sc.Idle();
  sc.StopStage();
  for (int i : {4, 19, 20, 21}) EXPECT_FALSE(playing(sc, i)) << i;
  sc.GrindOut();
  EXPECT_FALSE(playing(sc, 23));
  sc.IdleStop();
  EXPECT_TRUE(sc.source(12)->isPaused());
  EXPECT_TRUE(sc.source(16)->isPaused());

  // With sound off nothing is touched, not even a stop.
  sc.Stage1();
  // Source 21 was started just before the switch, so it is running when StopStage is called. The
  // same controller must notice the new value without being made again.
  world.store().setInt("SE", 1);
  sc.StopStage();
  sc.Jump();
  EXPECT_TRUE(playing(sc, 21));
  EXPECT_FALSE(playing(sc, 11));
}

TEST(SoundManagerTest, OffPausesMenuMusicAndOnRestartsItFromTheBeginning) {
  World world;
  auto& sc = makeController(world);
  // The test never assigns sm.SoundOn or sm.SoundOff, so both objects are created before the
  // component that has to find them.
  world.createObject("SoundOn");
  world.createObject("SoundOff");
  auto& sm = world.createObject("Settings").addComponent<SoundManager>();
  EXPECT_TRUE(sm.SoundOn->activeSelf());
  EXPECT_FALSE(sm.SoundOff->activeSelf());
  // Lets the music run for a while, so that a time of 0 at the end can tell a restart from a
  // resume.
  test::runFrames(world, 30);
  sm.onSoundOff();
  EXPECT_EQ(world.store().getInt("SE"), 1);
  EXPECT_TRUE(sc.source(0)->isPaused());
  EXPECT_FALSE(sm.SoundOn->activeSelf());
  EXPECT_TRUE(sm.SoundOff->activeSelf());
  sm.onSoundOn();
  EXPECT_EQ(world.store().getInt("SE"), 0);
  EXPECT_TRUE(playing(sc, 0));
  EXPECT_DOUBLE_EQ(sc.source(0)->time(), 0.0) << "starts again rather than resuming";
}

}  // namespace
}  // namespace tv

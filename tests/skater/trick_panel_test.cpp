/*
 * Drives the trick panel by key, pointer and gamepad, then the trick stick and the jump gauge, and
 * reads what reaches the animators. One harness puts the panel on a whole rider, the other puts
 * the stick version in a bare world. In both, holding picks a trick and charges, and letting go
 * hands its number to the skater's animator for one step, while the component keeps its own copy.
 * The trick sets must be stored before the step that precedes the first press.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "skater/JumpSlider.h"
#include "skater/TrickF.h"
#include "skater/TrickFX.h"
#include "skater/TrickParam.h"
#include "tests/skater/fixtures/RiderScene.h"

namespace tv {
namespace {

using test::RiderScene;
using test::RiderSetup;

RiderSetup panelRider() {
  RiderSetup s = test::floating();
  s.trickPanel = true;
  return s;
}

// Slots count from 1 in list order, so {7, 0, 9} stores 7, 0 and 9 as TrickSet1 to TrickSet3.
// Slots past the end of the list are not written.
void saveTrickSet(World& world, std::initializer_list<int> tricks) {
  int slot = 1;
  for (int t : tricks) world.store().setInt("TrickSet" + std::to_string(slot++), t);
}

struct Panel {
  explicit Panel(RiderSetup setup = panelRider()) : s(setup) {
    s.body->isKinematic = true;  // the trick jumps would carry it off
    fx = s.rider->getComponent<TrickFX>();
    board = s.rider->getComponent<Animator>();
  }
  // The key goes down and one step runs, so the panel has seen the press on return. The key stays
  // held until release().
  void press() {
    s.world.input().keyDown("Space");
    s.steps(1);
  }
  void release() {
    s.world.input().keyUp("Space");
    s.steps(1);
  }
  int skaterTrick() const { return s.anim->GetInteger("isTrick"); }
  RiderScene s;
  TrickFX* fx = nullptr;
  Animator* board = nullptr;
};

// The slot is chosen on the press and handed over on the release. tcount then holds the next slot
// counted from 0, so it reads 0 after the sixth press and the seventh starts again at slot 1.
TEST(TrickPanelTest, SevenPressesWalkTheSixSlotsInTurn) {
  Panel p;
  saveTrickSet(p.s.world, {1, 2, 3, 4, 5, 6});
  p.s.steps(1);
  const int want[] = {1, 2, 3, 4, 5, 6, 1};
  const char* names[] = {"OLIE",   "KICK FLIP",    "NOSE GRAB", "POP SHOVE",
                         "STIFFY", "FORWARD FLIP", "OLIE"};
  for (int i = 0; i < 7; ++i) {
    p.press();
    EXPECT_EQ(p.fx->cflag, 1);
    EXPECT_EQ(p.fx->tType, want[i]) << "press " << i + 1;
    EXPECT_TRUE(p.s.anim->GetBool("isOlie"));
    p.s.steps(3);
    EXPECT_EQ(p.s.anim->currentClipName(), "Charge");
    p.release();
    EXPECT_EQ(p.skaterTrick(), want[i]) << "press " << i + 1 << ": handed over on release";
    EXPECT_EQ(p.fx->isTrick, want[i]);
    EXPECT_EQ(p.fx->tcount, (i + 1) % 6);
    EXPECT_FALSE(p.s.anim->GetBool("isOlie"));
    p.s.steps(1);
    EXPECT_EQ(p.skaterTrick(), 0) << "for one step only";
    EXPECT_EQ(p.fx->Tricks, names[i]) << "press " << i + 1;
    EXPECT_EQ(p.board->GetInteger("isTrick"), want[i]) << "the board mirrors the trick clip";
    // The clip has to end before the next press: the board's isTrick follows it back to 0, while
    // both copies of the name stay.
    p.s.steps(35);  // the trick plays out
    EXPECT_EQ(p.s.cl->Tricks, names[i]) << "the rider copies the name";
    EXPECT_EQ(p.board->GetInteger("isTrick"), 0);
    EXPECT_EQ(p.fx->Tricks, names[i]) << "the name of the last trick stays";
  }
}

TEST(TrickPanelTest, PressAndReleaseWithinOneStepStillPerformsTheTrick) {
  Panel p;
  saveTrickSet(p.s.world, {7, 0, 9});
  p.s.steps(1);
  p.s.world.input().keyDown("Space");
  p.s.world.input().keyUp("Space");
  // Both key events fall into this one step, which must handle the press and then the release, so
  // cflag is back at 0 afterwards.
  p.s.steps(1);
  EXPECT_EQ(p.fx->tcount, 1);
  EXPECT_EQ(p.skaterTrick(), 7);
  EXPECT_EQ(p.fx->cflag, 0);
  // Slots holding no trick (0, or a number past 8) perform nothing.
  for (int slot = 2; slot <= 3; ++slot) {
    p.s.steps(40);
    // These direct calls stand in for a press and a release. An empty slot is still used up:
    // tcount moves on to 2 and then 3, while isTrick keeps the 7 of the last real trick.
    p.fx->trickB();
    p.fx->ButtonUpdate();
    EXPECT_EQ(p.skaterTrick(), 0) << "slot " << slot;
    EXPECT_EQ(p.fx->isTrick, 7) << "slot " << slot;
    EXPECT_EQ(p.fx->tcount, slot);
  }
}

TEST(TrickPanelTest, ButtonPointerEventsAndGamepadWorkTheSamePanel) {
  Panel p;
  saveTrickSet(p.s.world, {2, 3});
  p.s.steps(1);
  GameObject* button = p.s.world.find("ChargeButton");
  EventTrigger* trigger = button->getComponent<EventTrigger>();
  ASSERT_TRUE(trigger) << "added at start";
  EXPECT_EQ(p.fx->eventTrigger.get(), trigger);
  trigger->onPointerDown(PointerEvent{PointerEventType::PointerDown});
  EXPECT_EQ(p.fx->cflag, 1);
  Image& back = *p.s.world.find("MoveJoystickBG2")->getComponent<Image>();
  EXPECT_EQ(back.color, TrickFX::kHeld);
  // At 50 steps a second this is 1.6 seconds, just past the 1.5 the gauge needs, so it also shows
  // that the fill stops at 1.
  p.s.steps(80);
  Image& gauge = *p.s.world.find("Charge")->getComponent<Image>();
  EXPECT_FLOAT_EQ(gauge.fillAmount(), 1) << "full after 1.5 seconds, and stays";
  trigger->onPointerUp(PointerEvent{PointerEventType::PointerUp});
  EXPECT_EQ(p.skaterTrick(), 2);
  EXPECT_FLOAT_EQ(gauge.fillAmount(), 0);
  EXPECT_EQ(back.color, TrickFX::kIdle);

  p.s.steps(40);
  p.s.world.input().buttonsHeld.insert("A");
  p.s.steps(2);
  EXPECT_EQ(p.fx->cflag, 1);
  p.s.world.input().buttonsHeld.erase("A");
  p.s.steps(1);
  EXPECT_EQ(p.fx->cflag, 0);
  // The pad gets the trick of slot 2, because the pointer press already used slot 1: both inputs
  // advance the same counter.
  EXPECT_EQ(p.fx->isTrick, 3);
}

TEST(TrickPanelTest, WhileHeldTheBoardAndNameAreNotUpdated) {
  Panel p;
  saveTrickSet(p.s.world, {1});
  p.s.steps(1);
  p.press();
  // The clip is forced from outside and differs from the slot's trick, so an update leaking
  // through the hold would show up as KICK FLIP.
  p.s.anim->Play("KickFlip");
  p.s.steps(1);
  EXPECT_EQ(p.fx->Tricks, "");
  EXPECT_EQ(p.board->GetInteger("isTrick"), 0);
  p.release();
  p.s.steps(1);
  EXPECT_EQ(p.fx->Tricks, "OLIE");
}

struct StickPanel {
  StickPanel() : world(test::riderOptions()) {
    world.store().setInt("Skin", 1);
    // Slot n holds trick n, so tType can be read as the slot number in the stick tests.
    for (int n = 1; n <= 6; ++n) world.store().setInt("TrickSet" + std::to_string(n), n);
    world.spawn({{"name", "ShortPants1"},
                 {"components", {{{"type", "Animator"}, {"controller", "RiderSkater"}}}}});
    world.createObject("Charge").addComponent<Image>();
    world.createObject("MoveJoystickBG2").addComponent<Image>();
    f = &world.createObject("Mega").addComponent<TrickF>();
    anim = world.find("ShortPants1")->getComponent<Animator>();
    frame();
  }
  void hold(Vec2 v) {
    world.input().sticks["trick"] = v;
    frame();
  }
  void frame() { world.frame(1.0 / 60.0); }
  World world;
  TrickF* f = nullptr;
  Animator* anim = nullptr;
};

TEST(TrickStickTest, DirectionPicksTheSlotWithItsEdgesKeepingTheEarlierChoice) {
  struct Case {
    Vec2 stick;
    int slot;  // 0: no choice made
  };
  // The values sit on both sides of each edge. Up needs y above 0.8, so 0.81 gives slot 1 but 0.8
  // falls to slot 4. The middle column ends before x = 0.4. On the right y = 0 counts as slot 3,
  // on the left it picks nothing, and neither does x at exactly 1 or -1.
  const Case cases[] = {
      {{0, 0.81f}, 1},    {{0.39f, 0.9f}, 1},  {{0, 0.8f}, 4},      {{-0.39f, -1}, 4},
      {{0.4f, 0.5f}, 0},  {{0.41f, 0.01f}, 2}, {{0.9f, 0.1f}, 2},   {{0.9f, 0}, 3},
      {{0.5f, -0.5f}, 3}, {{1, 0}, 0},         {{-0.5f, -0.1f}, 5}, {{-0.5f, 0.1f}, 6},
      {{-0.5f, 0}, 0},    {{-0.4f, 0.5f}, 0},  {{-1, 0.5f}, 0},
  };
  StickPanel p;
  for (const Case& k : cases) {
    // Centring the stick must clear the choice, or the cases that expect 0 would still show the
    // slot of the case before.
    p.hold({0, 0});
    p.hold(k.stick);
    EXPECT_EQ(p.f->tType, k.slot) << "stick " << k.stick.x << ", " << k.stick.y;
    // The charge starts even when the direction picks no slot.
    EXPECT_EQ(p.f->JCount, 1);
    EXPECT_TRUE(p.anim->GetBool("isOlie"));
  }
}

TEST(TrickStickTest, ChoiceFollowsTheHeldStickAndIsHandedOverOnRelease) {
  StickPanel p;
  p.hold({0, 1});
  EXPECT_EQ(p.f->tType, 1);
  p.hold({-0.7f, -0.7f});
  EXPECT_EQ(p.f->tType, 5);
  p.hold({0, 0});
  EXPECT_EQ(p.f->isTrick, 5);
  EXPECT_EQ(p.anim->GetInteger("isTrick"), 5);
  EXPECT_FALSE(p.anim->GetBool("isOlie"));
  EXPECT_EQ(p.f->JCount, 0);
  p.hold({0, 0});
  EXPECT_EQ(p.anim->GetInteger("isTrick"), 0) << "cleared again while released";
  EXPECT_EQ(p.f->isTrick, 5);
}

TEST(JumpSliderTest, GaugeRisesWhileHeldAndKeepsItsValue) {
  World world(test::riderOptions());
  GameObject& o = world.createObject("Gauge");
  Slider& slider = o.addComponent<Slider>();
  slider.maxValue = 200;
  JumpSlider& j = o.addComponent<JumpSlider>();
  o.addComponent<TrickParam>().Tnum = 3;
  world.frame(0.02);
  j.StartJump();
  for (int i = 0; i < 10; ++i) world.frame(0.02);
  // Ten frames add 0.015 each on average. After the release Jvalue returns to 0, but the slider
  // keeps showing the last height.
  EXPECT_NEAR(j.Jvalue, 0.15f, 1e-5f);
  EXPECT_NEAR(slider.value(), 0.15f, 1e-5f);
  j.ReleaseJump();
  world.frame(0.02);
  EXPECT_EQ(j.isJump, 0);
  EXPECT_FLOAT_EQ(j.Jvalue, 0);
  EXPECT_NEAR(slider.value(), 0.15f, 1e-5f);
}

}  // namespace
}  // namespace tv

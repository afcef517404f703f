/*
 * Drives the rider of the endless run from its own code, borrowing lane steering and pointer
 * handling from the runner helpers. FixedUpdate counts shield time and points and then moves the
 * rider by JumpArea. A jump passes through several methods: the ramp trigger opens it, the J marks
 * set JumpPoint, a press in jumpZone turns that into Place, takeOff rates Place, and land resets
 * it. crash and goal both end the run by setting Finish.
 */
#include "runner/InControllPlayer.h"

#include <string>

#include "economy/Wallet.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "runner/LaneSteering.h"
#include "runner/RideParts.h"
#include "runner/RunnerTouch.h"
#include "runner/SceneLookup.h"
#include "runner/TargetPoint.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"
#include "skater/Vcamerawork.h"

namespace tv {

namespace {

constexpr Color kReached{0.3528302f, 1, 0.3946648f, 1};
constexpr Color kBarrier{133 / 255.0f, 249 / 255.0f, 1, 1};
constexpr Color kBad{0.4f, 0, 0.02f, 1};
constexpr Color kGood{0.66f, 0.66f, 0.66f, 1};
constexpr Color kGreat{1, 0.88f, 0.66f, 1};
constexpr Color kFantastic{0.4f, 0.8f, 0.46f, 1};
constexpr Color kPerfect{0.45f, 0.83f, 0.76f, 1};
// Awards are paid out in whole steps of this size: 100 points take 25 steps, while 150 take 38 and
// add 152.
constexpr int kPointsPerStep = 4;
constexpr int kCountingFont = 120;
constexpr int kRestingFont = 100;
constexpr int kSkins = 9;

using runner::componentOn;
using runner::setText;

// An overload beside the imported setText that finds the label by its object's name and does
// nothing when there is none.
void setText(World& world, const std::string& name, const std::string& value) {
  if (Text* t = componentOn<Text>(world, name)) t->text = value;
}

}  // namespace

void InControllPlayer::Awake() {
  World& w = world();
  Store& store = w.store();
  TotalCoinText = componentOn<Text>(w, "TotalCoinText");
  Pause = findInScene(w, "PausePanel");
  show(Pause, false);
  // The stored skin counts from 0 and the models from 1, so a stored 0 selects ShortPants1.
  SkinC = store.getInt(keys::Skin) + 1;

  for (int n = 1; n <= kSkins; ++n) {
    // The rider's own children are searched first, then the whole scene. A number without a model
    // is passed over.
    GameObject* model = transform().find("ShortPants" + std::to_string(n));
    if (!model) model = findInScene(w, "ShortPants" + std::to_string(n));
    if (!model) continue;
    if (n == SkinC) {
      Character = model;
      // The chosen model's resting pose is recorded for the steering helpers, before any steering
      // has moved it.
      kit_.modelRest = model->transform().localPosition();
      kit_.modelRestRotation = model->transform().localRotation();
    } else {
      model->setActive(false);
    }
  }
  // The endless run knows nine skins; a tenth model stays hidden.
  if (GameObject* tenth = transform().find("ShortPants10")) tenth->setActive(false);
  const char* hintNames[] = {"Finger", "FingerR", "ArrowLeft", "ArrowRight", "TapFinger"};
  // Must stay in the same order as hintNames, since both are read by one index. Hints that are
  // already assigned are kept.
  ObjectHandle* hints[] = {&Finger, &FingerR, &ArrowLeft, &ArrowRight, &TapFinger};
  for (int i = 0; i < 5; ++i) {
    if (!*hints[i]) *hints[i] = findInScene(w, hintNames[i]);
    show(*hints[i], false);
  }
  isTuto = 0;

  // The word `class` is needed because inside this class the bare name TargetPoint means the
  // member and hides the type.
  if (auto* holder = componentOn<class TargetPoint>(w, "TargetPoint")) TargetU = holder->Target;

  // With BariaTime at 0, the first physics step treats the shield as run out.
  BariaTime = isBaria = isBariaCount = TargetClear = isHit = isDust = isJumpParticle = 0;
  TouchTime = 0;
  coins = Finish = JumpKinda = Place = isJump4 = isJump5 = Release = JumpArea = JumpPoint = Look =
      0;
  Toward = 0;
  Rakkka = 0;
  Dust = componentOn<ParticleSystem>(w, "LandParticle");
  JumpParticle1 = componentOn<ParticleSystem>(w, "JumpParticle1");
  JumpParticle2 = componentOn<ParticleSystem>(w, "JumpParticle2");
  JumpParticle3 = componentOn<ParticleSystem>(w, "JumpParticle3");
  JumpParticle4 = componentOn<ParticleSystem>(w, "JumpParticle4");
  particles = componentOn<ParticleSystem>(w, "Flash");
  particles2 = componentOn<ParticleSystem>(w, "Flash2");
  BarrierAnim = componentOn<Animator>(w, "BarrierC");
  Baria = findInScene(w, "Barrier");
  show(Baria, false);

  // Needs Character, so it has to follow the model loop. This animator belongs to the model, while
  // bnimCon belongs to the rider's own object.
  if (GameObject* c = Character.get()) animCon = c->getComponent<Animator>();
  bnimCon = gameObject().getComponent<Animator>();
  Model = Character;
  Board = findInScene(w, "skateboard");
  source = componentOn<ImpulseSource>(w, "Shake");

  TrickPoint = findInScene(w, "TrickPanel");
  show(TrickPoint, false);
  TrickText = componentOn<Text>(w, "TrickText");
  TargetText = componentOn<Text>(w, "TargetText");
  BonusText = componentOn<Text>(w, "BonusText");
  TotalPoint = componentOn<Text>(w, "PointText");
  setText(TotalPoint, "0");
  ClearPanel = findInScene(w, "FinishPanel");
  FailPanel = findInScene(w, "FailedPanel");
  FailPanel2 = findInScene(w, "FailedPanel2");
  FinishC = findInScene(w, "FinishCanvas");
  show(FinishC, false);
  CoinText = componentOn<Text>(w, "CoinText");
  SpeedText = componentOn<Text>(w, "SpeedText");
  setText(SpeedText, "");

  if (auto* holder = componentOn<class TargetPoint>(w, "TargetPoint")) TargetPoint = holder->Target;
  // The endless run has no target to reach, only the word.
  setText(TargetText, w.device().isJapanese() ? "目標:" : "Target:");
  // The flag is cleared after use, so one restart leads to one attempt. The component and its
  // method are looked up by name, so a scene without them just logs a line and goes on.
  if (store.getInt(keys::Reload) == 1) {
    GameObject* g = findInScene(w, "InsteReloadIn");
    Component* c = g ? g->getComponent("ReloadInste") : nullptr;
    if (const MethodInfo* op = c ? c->type().method("GameOverR") : nullptr)
      op->call(*c, 0);
    else
      w.log().info("runner: no ReloadInste to show after the restart; skipped");
    store.setInt(keys::Reload, 0);
  }
}

// Looked up afresh on every call and null when the scene has no such object or component, so
// callers test the result.
Vcamerawork* InControllPlayer::camera() const {
  GameObject* g = findInScene(world(), "StageManager");
  return g ? g->getComponent<Vcamerawork>() : nullptr;
}

int InControllPlayer::score() {
  return runner::scoreLabel(world(), TotalPoint.get());
}

// ---- Steering ------------------------------------------------------------------------

bool InControllPlayer::held() const {
  return runner::jumpHeld(world(), kit_.pointerOnUi);
}

void InControllPlayer::Update() {
  runner::notePointer(world(), kit_);
  // JumpArea 1 covers ramp and flight, so the lane can't be changed again until the rider has
  // landed.
  if (isStop || Finish || isHit || JumpArea == 1) return;
  runner::steerLanes(*this, kit_);
}

// ---- Physics step --------------------------------------------------------------------

void InControllPlayer::FixedUpdate() {
  if (isStop) return;
  // crash sets isHit and Finish together, so the next physics step takes the board away. After
  // goal isHit is still 0 and the board stays.
  if (Finish) {
    if (isHit)
      if (GameObject* b = Board.get()) world().destroy(*b);
    return;
  }
  // Catches an isHit that was set without Finish; crash sets both itself.
  if (isHit) {
    Finish = 1;
    return;
  }

  // When the time has run out, the shield goes and any grace left from a hit ends with it. The
  // colour count is refilled here, ready for the next shield.
  if (BariaTime < 1) {
    show(Baria, false);
    isBaria = 0;
    isBariaCount = 0;
    BariaTimeColor = kShieldSteps;
  } else {
    --BariaTime;
    --BariaTimeColor;
    if (GameObject* b = Baria.get())
      for (MeshRenderer* r : b->getComponentsInChildren<MeshRenderer>(true)) {
        Color c = kBarrier;
        // The barrier fades as its time runs down: a count of 500 gives 50 / 255, an opacity of
        // about 0.2.
        c.a = static_cast<float>(BariaTimeColor / 10) / 255.0f;
        r->material.color = c;
      }
  }
  // Turns the flag from obstacle() off again in the next step, so a hit shows as a short pulse.
  if (Animator* a = BarrierAnim.get()) a->SetBool("isBarrier", false);
  if (isBariaCount > 0) --isBariaCount;

  // Moves points from Point to the label a little at a time. The sum starts from score(), not from
  // the last tpoint.
  if (Point > 0) {
    tpoint = score() + kPointsPerStep;
    setText(TotalPoint, std::to_string(tpoint));
    Point -= kPointsPerStep;
  }
  if (Text* t = TotalPoint.get()) t->fontSize = Point > 0 ? kCountingFont : kRestingFont;
  // A target of 0 or less turns this off. Once set, TargetClear stays set for the run, and goal
  // uses it to choose between the clear and the fail panel.
  if (TargetPoint > 0 && score() >= TargetPoint) {
    TargetClear = 1;
    if (Text* t = TotalPoint.get()) t->color = kReached;
  }

  Vec3 p = transform().position();
  switch (JumpArea) {
    case 0:
    case 2:
      // Repeated on every road step, so no jump pose outlasts the landing.
      for (const char* b : {"isJump", "isJump2", "isJump3", "isJump5"}) setBoth(b, false);
      runner::laneStep(*this, kit_, p);
      p.y = JumpArea == 2 ? AirPoint : p.y;
      // The base pace is 1 per step, so a Perfect jump leads to 1.35.
      p.z += 1 + speed;
      transform().setPosition(p);
      break;
    case 1:
      jumpZone(p);
      break;
    default:
      return;
  }
  // The right-hand hints stay hidden until a Finger volume sets isTuto to 1.
  if (isTuto != 1) {
    show(FingerR, false);
    show(ArrowRight, false);
  }
}

void InControllPlayer::jumpZone(Vec3& p) {
  const float step = static_cast<float>(world().time().fixedDeltaTime);
  // JumpKinda picks the phase: 0 eases towards targetPosition, 1 climbs the ramp and -1 flies.
  if (JumpKinda == 0) {
    Release = 0;
    transform().setPosition(math::moveTowards(p, targetPosition, step));
  } else if (JumpKinda == 1) {
    if (held()) {
      show(TapFinger, false);
      // The first step with a press takes the mark last passed, and Limited then shuts out later
      // ones. A press at J4 gives Place 4 and queues burst 3; a press at J1 queues none.
      if (Limited == 0 && JumpPoint >= 1 && JumpPoint <= 5) {
        Limited = 1;
        Place = JumpPoint;
        if (JumpPoint >= 2) isJumpParticle = JumpPoint - 1;
      }
    }
    // The climb is the same at any speed, so earlier jumps don't change the time there is to
    // press.
    transform().setPosition(p + Vec3(0, 0.295f, 0.8f));
  } else if (JumpKinda == -1) {
    // The arc depends on Rakkka starting at 0. The first step rises 0.98, the rise shrinks by 0.02
    // a step and is gone at about step 50, roughly 24.5 units up, and from there the rider falls
    // faster and faster.
    Rakkka -= 0.02f;
    // A Perfect jump adds a turn to the present rotation, 9.94 degrees at first and 0.06 less each
    // step. Other jumps set the pitch outright from Rakkka, which makes it -9 degrees at the top
    // of the arc.
    if (isJump5 == 1)
      transform().setRotation(transform().rotation() * math::euler(0, 10 + 3 * Rakkka, 0));
    else
      transform().setRotation(math::euler(-10 - Rakkka, 0, 0));
    transform().setPosition(p + Vec3(0, Rakkka + 1, 1));
  }
}

// ---- Triggers ------------------------------------------------------------------------

void InControllPlayer::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  World& w = world();
  if (tag == "Goal") {
    goal();
  } else if (tag == "coin") {
    w.destroy(o);
    play(particles);
    ++coins;
    setText(CoinText, std::to_string(coins));
  } else if (tag == "Shield") {
    play(particles2);
    w.destroy(o);
    show(Baria, true);
    isBaria = 1;
    // Picking up another shield refills the time to the full amount; it does not add to what is
    // left.
    BariaTime = kShieldSteps;
  } else if (tag == "Finger") {
    show(FingerR, true);
    show(ArrowRight, true);
    isTuto = 1;
  } else if (tag == "JumpFinger") {
    show(TapFinger, true);
  } else if (tag == "Obsta") {
    obstacle(o);
  } else if (tag == "JumpArea") {
    JumpArea = 1;
  } else if (tag == "JumpDai") {
    // Asks for landing dust, which landingReset plays once and then clears.
    isDust = 1;
    show(TrickPoint, false);
    // Opens the jump for one new press in jumpZone.
    Limited = 0;
    if (GameObject* lip = o.transform().child(0)) targetPosition = lip->transform().position();
    // JumpArea 1 hands movement to jumpZone and makes Update stop steering; JumpKinda 1 selects
    // the climb.
    JumpArea = 1;
    JumpKinda = 1;
    transform().setRotation(math::euler(-10, 0, 0));
  } else if (tag == "Road") {
    land(false);
  } else if (tag == "RoadAir") {
    // This must run first: land() ends by setting JumpArea to 0, which would undo the 2 set below
    // and let the rider lose the raised height.
    land(true);
    AirPoint = o.transform().position().y;
    JumpArea = 2;
  } else if (tag == "J1" || tag == "J2" || tag == "J3" || tag == "J4") {
    // The digit in the tag is the value, so J3 gives 3. Each mark overwrites the one before it.
    JumpPoint = tag[1] - '0';
  } else if (tag == "J5") {
    cue(w, kit_.sound, &SoundController::IdleStop);
    cue(w, kit_.sound, &SoundController::Jump);
    JumpPoint = 5;
  }
}

void InControllPlayer::OnTriggerExit(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "JumpArea") {
    JumpArea = 0;
    for (const char* b : {"isJump", "isJump2", "isJump3"}) setBoth(b, false);
  } else if (tag == "JumpDai") {
    takeOff();
  }
}

void InControllPlayer::takeOff() {
  JumpKinda = -1;
  Ref<ParticleSystem>* bursts[] = {&JumpParticle1, &JumpParticle2, &JumpParticle3, &JumpParticle4};
  // The queued number is one less than Place, so a Perfect jump (Place 5) plays JumpParticle4.
  // Clearing it keeps the burst from playing again on the next ramp.
  if (isJumpParticle >= 1 && isJumpParticle <= 4) {
    play(*bursts[isJumpParticle - 1]);
    isJumpParticle = 0;
  }
  struct Rating {
    const char* text;
    Color color;
    const char* flag;
    int points;
    bool bonus;
    float speedAfter;
  };
  // A Bad jump earns nothing here, and stops what the last jump was still counting.
  const Rating ratings[] = {
      {"Bad", kBad, "isJump", 0, false, 0},
      {"Good!", kGood, "isJump2", 100, true, 0},
      {"Great!!", kGreat, "isJump3", 150, true, 0},
      {"Fantastic!!", kFantastic, "isJump3", 250, true, 0.3f},
      {"Perfect!!!", kPerfect, "isJump2", 300, true, 0.35f},
  };
  // land() puts Place back to 1, so a jump without a press rates as Bad. A Place of 0, as left by
  // Awake, shows no rating and leaves points and speed alone.
  if (Place >= 1 && Place <= 5) {
    const Rating& r = ratings[Place - 1];
    show(TrickPoint, true);
    setText(TrickText, r.text, r.color);
    setBoth(r.flag, true);
    Point = static_cast<float>(r.points);
    // Exact comparison works because speed is assigned from the same literals in the table, so a
    // changed speedAfter must be changed here too. A Great after a Fantastic earns 150 x 1.5 =
    // 225, and a Perfect after a Perfect earns 300 x 2 = 600.
    if (r.bonus && speed == 0.3f) {
      setText(BonusText, "X1.5\nSpeedBonus", kFantastic);
      Point *= 1.5f;
    } else if (r.bonus && speed == 0.35f) {
      setText(BonusText, "X2\nSpeedBonus", kPerfect);
      Point *= 2;
    } else {
      setText(BonusText, "");
    }
    // Set after the bonus test, which has to see the speed earned by the previous jump.
    speed = r.speedAfter;
    if (Place == 4) isJump4 = 1;
    // Makes jumpZone spin the rider during the flight.
    if (Place == 5) isJump5 = 1;
  }
  transform().setRotation(math::euler(-20, 0, 0));
}

void InControllPlayer::land(bool onAir) {
  World& w = world();
  cue(w, kit_.sound, &SoundController::Idle);
  cue(w, kit_.sound, &SoundController::Land);
  // Read before Place is reset below. On a raised road the camera move and the burst are left out
  // and just the speed label changes. The speed itself was set at take-off and is kept until the
  // next one.
  if (Place == 5) {
    if (!onAir) {
      if (Vcamerawork* v = camera()) v->Land();
      play(JumpParticle4);
    }
    setText(SpeedText, "Speed X2", kPerfect);
  } else if (Place == 4) {
    if (!onAir) {
      if (Vcamerawork* v = camera()) v->Land();
      play(JumpParticle3);
    }
    setText(SpeedText, "Speed X1.5", kFantastic);
  } else {
    setText(SpeedText, "");
  }
  isJump4 = isJump5 = 0;
  // The starting value for the next jump: without a press it will count as Bad.
  Place = 1;
  landingReset();
}

void InControllPlayer::landingReset() {
  JumpKinda = 0;
  // Lets the next flight begin its arc from the start; the line below takes out the tilt or spin
  // of the last one.
  Rakkka = 0;
  transform().setRotation(math::identity());
  JumpArea = 0;
  if (isDust == 1) {
    play(Dust);
    isDust = 0;
  }
}

void InControllPlayer::obstacle(GameObject& obstacle) {
  // A hit uses up the shield but starts a grace period, so further obstacles are absorbed while it
  // counts down, and each of them renews it. BariaTime is not touched, so the grace ends at the
  // latest when the shield's time would have.
  if (isBaria || isBariaCount > 0) {
    if (ImpulseSource* s = source.get()) s->GenerateImpulse();
    show(Baria, false);
    isBaria = 0;
    isBariaCount = kShieldGraceSteps;
    if (Animator* a = BarrierAnim.get()) a->SetBool("isBarrier", true);
    return;
  }
  // Several obstacles can be touched at once; the crash must run for just one of them.
  if (isHit) return;
  crash(obstacle);
}

void InControllPlayer::crash(GameObject& obstacle) {
  World& w = world();
  Store& store = w.store();
  // The side of the impact picks the fall: 0.8 to the right of the obstacle plays isHit2, 0.8 to
  // the left isHit3, and anything within 0.5 plays isHit.
  const float dx = transform().position().x - obstacle.transform().position().x;
  if (Animator* a = animCon.get())
    a->SetBool(dx > 0.5f ? "isHit2" : dx < -0.5f ? "isHit3" : "isHit", true);
  isHit = 1;
  if (ImpulseSource* s = source.get()) s->GenerateImpulse();
  if (Animator* a = bnimCon.get()) a->setEnabled(false);
  Finish = 1;
  if (Vcamerawork* v = camera()) v->FailedCam();
  show(FinishC, true);
  cue(w, kit_.sound, &SoundController::StopStage);
  cue(w, kit_.sound, &SoundController::IdleStop);
  cue(w, kit_.sound, &SoundController::SucStage);
  cue(w, kit_.sound, &SoundController::HitObsta);

  const int s = score();
  // Only a higher score replaces the stored one; an equal score writes and logs nothing.
  if (store.getInt(keys::BS) < s) {
    store.setInt(keys::BS, s);
    if (store.getInt(keys::BS) != 0) w.analytics().logEvent("OverBestScore");
  }
  if (store.getInt(keys::WS) < s) {
    w.analytics().logEvent("OverWorldScore");
    store.setInt(keys::WS, s);
  }
  const bool ja = w.device().isJapanese();
  // Read back after the update, so a run of 320 against an old best of 300 shows 320 as the best
  // too.
  const std::string best = std::to_string(store.getInt(keys::BS));
  const std::string record = std::to_string(store.getInt(keys::WS));
  setText(w, "FailScore", (ja ? "スコア:\n" : "Your Score:\n") + std::to_string(s));
  setText(w, "BestScore", (ja ? "ベスト スコア:\n" : "Best Score:\n") + best);
  setText(w, "WorldScore", (ja ? "世界記録:\n" : "World Record:\n") + record);
  // Hides the two other result panels, which leaves FailPanel as it is.
  show(ClearPanel, false);
  show(FailPanel2, false);
  w.analytics().logEvent("FinishChallenge");
}

void InControllPlayer::goal() {
  World& w = world();
  Store& store = w.store();
  // Keeps a finished run from being finished again, so coins and stage progress are granted once
  // and a goal touched after a crash does not count.
  if (Finish) return;
  cue(w, kit_.sound, &SoundController::StopStage);
  cue(w, kit_.sound, &SoundController::IdleStop);
  ObjectHandle play = findInScene(w, "PlayCanvas");
  Finish = 1;
  if (Vcamerawork* v = camera()) v->FinishCam();
  show(FinishC, true);
  show(play, false);
  if (Animator* a = animCon.get()) a->setEnabled(false);
  if (Animator* a = bnimCon.get()) a->setEnabled(false);
  // Returning here means that a missed target brings neither coins nor progress.
  if (TargetClear != 1) {
    show(FailPanel, false);
    show(ClearPanel, false);
    show(FailPanel2, true);
    return;
  }
  show(FailPanel, false);
  show(FailPanel2, false);
  show(ClearPanel, true);
  setText(TotalCoinText, "You got " + std::to_string(coins) + " coins");
  wallet::grant(store, keys::Coins, coins);
  if (store.getInt(keys::PorM) != 0) {
    // A replay that has caught up with the reached stage turns back into normal play: with Now and
    // Mission both 7, PorM becomes 0 and Now 8. With Now 7 and Mission 3, only Mission moves, to
    // 4.
    if (store.getInt(keys::Now) == store.getInt(keys::Mission)) {
      store.setInt(keys::PorM, 0);
      store.setInt(keys::Now, store.getInt(keys::Now) + 1);
    } else {
      store.setInt(keys::Mission, store.getInt(keys::Mission) + 1);
    }
    return;
  }
  cue(w, kit_.sound, &SoundController::SucStage);
  store.setInt(keys::Now, store.getInt(keys::Now) + 1);
}

// ---- Buttons -------------------------------------------------------------------------

void InControllPlayer::Stop() {
  cue(world(), kit_.sound, &SoundController::PauseStage);
  cue(world(), kit_.sound, &SoundController::IdleStop);
  // Update and FixedUpdate both test this, so steering, movement, shield time and point counting
  // stop and resume together.
  isStop = 1;
  show(Pause, true);
}

void InControllPlayer::StopUnclock() {
  cue(world(), kit_.sound, &SoundController::StartStage);
  cue(world(), kit_.sound, &SoundController::Idle);
  isStop = 0;
  show(Pause, false);
}

// ---- Helpers -------------------------------------------------------------------------

void InControllPlayer::setBoth(const char* name, bool value) {
  // Keeps the model's animator and the rider's own in the same pose; either may be missing.
  if (Animator* a = animCon.get()) a->SetBool(name, value);
  if (Animator* a = bnimCon.get()) a->SetBool(name, value);
}

// An empty handle is skipped, so a scene without the object still runs.
void InControllPlayer::show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

void InControllPlayer::play(Ref<ParticleSystem>& system) {
  if (ParticleSystem* p = system.get()) p->Play();
}

// baseSpeed is not among these fields, as the base pace is the fixed 1 in FixedUpdate. kit_ is not
// registered either.
TV_COMPONENT(InControllPlayer) {
  using P = InControllPlayer;
  t.field("position", &P::position);
  t.field("Direction", &P::Direction);
  t.field("Look", &P::Look);
  t.field("Release", &P::Release);
  t.field("Toward", &P::Toward);
  t.field("JumpArea", &P::JumpArea);
  t.field("animCon", &P::animCon);
  t.field("bnimCon", &P::bnimCon);
  t.field("Model", &P::Model);
  t.field("Board", &P::Board);
  t.field("JumpKinda", &P::JumpKinda);
  t.field("Rakkka", &P::Rakkka);
  t.field("JumpPoint", &P::JumpPoint);
  t.field("Limited", &P::Limited);
  t.field("Place", &P::Place);
  t.field("targetPosition", &P::targetPosition);
  t.field("source", &P::source);
  t.field("particles", &P::particles);
  t.field("particles2", &P::particles2);
  t.field("coins", &P::coins);
  t.field("CoinText", &P::CoinText);
  t.field("isJump4", &P::isJump4);
  t.field("isJump5", &P::isJump5);
  t.field("TrickPoint", &P::TrickPoint);
  t.field("TrickText", &P::TrickText);
  t.field("TotalPoint", &P::TotalPoint);
  t.field("TargetText", &P::TargetText);
  t.field("Point", &P::Point);
  t.field("tpoint", &P::tpoint);
  t.field("BonusText", &P::BonusText);
  t.field("SpeedText", &P::SpeedText);
  t.field("Finish", &P::Finish);
  t.field("FinishC", &P::FinishC);
  t.field("ClearPanel", &P::ClearPanel);
  t.field("FailPanel", &P::FailPanel);
  t.field("FailPanel2", &P::FailPanel2);
  t.field("isDust", &P::isDust);
  t.field("Dust", &P::Dust);
  t.field("isJumpParticle", &P::isJumpParticle);
  t.field("JumpParticle1", &P::JumpParticle1);
  t.field("JumpParticle2", &P::JumpParticle2);
  t.field("JumpParticle3", &P::JumpParticle3);
  t.field("JumpParticle4", &P::JumpParticle4);
  t.field("speed", &P::speed);
  t.field("TouchTime", &P::TouchTime);
  t.field("isHit", &P::isHit);
  t.field("AirPoint", &P::AirPoint);
  t.field("TargetPoint", &P::TargetPoint);
  t.field("TargetClear", &P::TargetClear);
  t.field("TargetU", &P::TargetU);
  t.field("Baria", &P::Baria);
  t.field("isBaria", &P::isBaria);
  t.field("isBariaCount", &P::isBariaCount);
  t.field("BarrierAnim", &P::BarrierAnim);
  t.field("BariaTime", &P::BariaTime);
  t.field("BariaTimeColor", &P::BariaTimeColor);
  t.field("Finger", &P::Finger);
  t.field("ArrowLeft", &P::ArrowLeft);
  t.field("FingerR", &P::FingerR);
  t.field("ArrowRight", &P::ArrowRight);
  t.field("TapFinger", &P::TapFinger);
  t.field("isTuto", &P::isTuto);
  t.field("TotalCoinText", &P::TotalCoinText);
  t.field("Character", &P::Character);
  t.field("SkinC", &P::SkinC);
  t.field("checkAds", &P::checkAds);
  t.field("Pause", &P::Pause);
  t.field("isStop", &P::isStop);
  t.method("Stop", &P::Stop);
  t.method("StopUnclock", &P::StopUnclock);
}

}  // namespace tv

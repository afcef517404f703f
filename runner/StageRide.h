#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "economy/Wallet.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "runner/LaneSteering.h"
#include "runner/RideParts.h"
#include "runner/RunnerTouch.h"
#include "runner/TargetPoint.h"
#include "shell/Keys.h"
#include "shell/SoundLookup.h"
#include "skater/Vcamerawork.h"

// What the stage riders share: the lane rider and the two analog riders find the same scene,
// count the score, keep the shield, climb and fly the same ramps, land, crash and reach the
// goal alike. Each rider calls these on itself and keeps only its own differences.
namespace tv::runner {

inline constexpr int kShieldSteps = kRunnerShieldSteps;
inline constexpr int kShieldGraceSteps = 20;
inline constexpr int kPointsPerStep = 4;
inline constexpr int kCountingFont = 120;
inline constexpr int kRestingFont = 100;

inline constexpr Color kReached{0.3528302f, 1, 0.3946648f, 1};
inline constexpr Color kBarrier{133 / 255.0f, 249 / 255.0f, 1, 1};
inline constexpr Color kBad{0.4f, 0, 0.02f, 1};
inline constexpr Color kGood{0.66f, 0.66f, 0.66f, 1};
inline constexpr Color kGreat{1, 0.88f, 0.66f, 1};
inline constexpr Color kFantastic{0.4f, 0.8f, 0.46f, 1};
inline constexpr Color kPerfect{0.45f, 0.83f, 0.76f, 1};
inline constexpr Color kSpeedX2Ground{0.27f, 0.73f, 0.8f, 1};

// Integer switches of the remote configuration holder; a missing holder reads nothing.
bool readRemote(World& world, std::initializer_list<std::pair<const char*, int*>> values);
// The camera work on "StageManager", looked up at each use.
Vcamerawork* stageCamera(World& world);
int stageNow(World& world);

template <class Rider>
void writeTarget(Rider& r) {
  const std::string n = std::to_string(r.TargetPoint);
  setText(r.TargetText, r.world().device().isJapanese() ? "目標:" + n : "Target:" + n);
}

// The part of the set-up every stage rider does alike: panels, hints, effects, the chosen
// skater among the first `skins` models, texts and the target.
template <class Rider>
void findStage(Rider& r, RideKit& kit, int skins) {
  World& w = r.world();
  Store& store = w.store();
  r.TotalCoinText = componentOn<Text>(w, "TotalCoinText");
  r.Hakuryoku = findInScene(w, "Hakuryoku");
  r.Review = findInScene(w, "Review");
  r.Rewa = findInScene(w, "Rewa");
  r.Inste = findInScene(w, "Inste");
  r.Pause = findInScene(w, "PausePanel");
  r.Tuto3Text = findInScene(w, "Tuto3Text");
  r.Arrow2 = findInScene(w, "Arrow2");
  for (ObjectHandle* h : {&r.Arrow2, &r.Tuto3Text, &r.Pause, &r.Hakuryoku}) show(*h, false);
  r.SkinC = store.getInt(keys::Skin) + 1;

  r.MoveLeft = Animator::StringToHash("isLeft");
  r.MoveRight = Animator::StringToHash("isRight");
  r.isJump = Animator::StringToHash("isJump");
  r.isJump2 = Animator::StringToHash("isJump2");
  r.isJump3 = Animator::StringToHash("isJump3");

  // The rider carries ten models; those past `skins` stay hidden.
  for (int n = 1; n <= 10; ++n) {
    GameObject* model = r.transform().find("ShortPants" + std::to_string(n));
    if (!model) model = findInScene(w, "ShortPants" + std::to_string(n));
    if (!model) continue;
    if (n == r.SkinC && n <= skins) {
      r.Character = model;
      kit.modelRest = model->transform().localPosition();
      kit.modelRestRotation = model->transform().localRotation();
    } else {
      model->setActive(false);
    }
  }
  // Hints the scene does not hand over are found by their names.
  const char* hintNames[] = {"Finger", "FingerR", "ArrowLeft", "ArrowRight", "TapFinger"};
  ObjectHandle* hints[] = {&r.Finger, &r.FingerR, &r.ArrowLeft, &r.ArrowRight, &r.TapFinger};
  for (int i = 0; i < 5; ++i) {
    if (!*hints[i]) *hints[i] = findInScene(w, hintNames[i]);
    show(*hints[i], false);
  }
  r.isTuto = 0;

  if (auto* holder = componentOn<TargetPoint>(w, "TargetPoint")) r.TargetU = holder->Target;

  r.BariaTime = r.isBaria = r.isBariaCount = r.TargetClear = r.isHit = r.isDust = 0;
  r.isJumpParticle = 0;
  r.TouchTime = 0;
  r.coins = r.Finish = r.JumpKinda = r.Place = r.isJump4 = r.Release = r.JumpArea = 0;
  r.JumpPoint = r.Look = 0;
  r.Toward = 0;
  r.Rakkka = 0;
  r.Dust = componentOn<ParticleSystem>(w, "LandParticle");
  r.JumpParticle1 = componentOn<ParticleSystem>(w, "JumpParticle1");
  r.JumpParticle2 = componentOn<ParticleSystem>(w, "JumpParticle2");
  r.JumpParticle3 = componentOn<ParticleSystem>(w, "JumpParticle3");
  r.JumpParticle4 = componentOn<ParticleSystem>(w, "JumpParticle4");
  r.JumpParticle5 = componentOn<ParticleSystem>(w, "JumpParticle5");
  r.particles = componentOn<ParticleSystem>(w, "Flash");
  r.particles2 = componentOn<ParticleSystem>(w, "Flash2");
  r.BarrierAnim = componentOn<Animator>(w, "BarrierC");
  r.Baria = findInScene(w, "Barrier");
  show(r.Baria, false);

  if (GameObject* c = r.Character.get()) r.animCon = c->template getComponent<Animator>();
  r.bnimCon = r.gameObject().template getComponent<Animator>();
  r.Model = r.Character;
  r.Board = findInScene(w, "skateboard");
  r.source = componentOn<ImpulseSource>(w, "Shake");

  r.TrickPoint = findInScene(w, "TrickPanel");
  show(r.TrickPoint, false);
  r.TrickText = componentOn<Text>(w, "TrickText");
  r.TargetText = componentOn<Text>(w, "TargetText");
  r.BonusText = componentOn<Text>(w, "BonusText");
  r.TotalPoint = componentOn<Text>(w, "PointText");
  setText(r.TotalPoint, "0");
  r.ClearPanel = findInScene(w, "FinishPanel");
  r.FailPanel = findInScene(w, "FailedPanel");
  r.FailPanel2 = findInScene(w, "FailedPanel2");
  r.LikePanel = findInScene(w, "LikePanel");
  show(r.LikePanel, false);
  r.FinishC = findInScene(w, "FinishCanvas");
  show(r.FinishC, false);
  r.CoinText = componentOn<Text>(w, "CoinText");
  r.SpeedText = componentOn<Text>(w, "SpeedText");
  setText(r.SpeedText, "");

  if (auto* holder = componentOn<TargetPoint>(w, "TargetPoint")) {
    r.TargetPoint = holder->Target;
    writeTarget(r);
  }
}

// Every third restart past stage 1 shows the restart interstitial at set-up.
template <class Rider>
void restartInterstitial(Rider& r) {
  Store& store = r.world().store();
  if (store.getInt(keys::Reload) == 3 && stageNow(r.world()) > 1) {
    ObjectHandle reload = findInScene(r.world(), "InsteReload");
    callOn(r.world(), reload, "ReloadInste", "GameOverR");
    store.setInt(keys::Reload, 0);
  }
}

// The start of a physics step up to the motion: pause, the late target, the end, the
// shield, the score counted in and the target reached. False when the step stops there.
template <class Rider>
bool stepHead(Rider& r) {
  if (r.isStop) return false;
  if (r.TargetPoint == 0) {
    r.TargetPoint = r.TargetU;
    writeTarget(r);
  }
  if (r.Finish) {
    if (r.isHit)
      if (GameObject* b = r.Board.get()) r.world().destroy(*b);
    return false;
  }
  if (r.isHit) {
    r.Finish = 1;
    return false;
  }

  if (r.BariaTime < 1) {
    show(r.Baria, false);
    r.isBaria = 0;
    r.isBariaCount = 0;
    r.BariaTimeColor = kShieldSteps;
  } else {
    --r.BariaTime;
    --r.BariaTimeColor;
    if (GameObject* b = r.Baria.get())
      for (MeshRenderer* m : b->template getComponentsInChildren<MeshRenderer>(true)) {
        Color c = kBarrier;
        c.a = static_cast<float>(r.BariaTimeColor / 10) / 255.0f;
        m->material.color = c;
      }
  }
  if (Animator* a = r.BarrierAnim.get()) a->SetBool("isBarrier", false);
  if (r.isBariaCount > 0) --r.isBariaCount;

  if (r.Point > 0) {
    r.tpoint = scoreLabel(r.world(), r.TotalPoint.get()) + kPointsPerStep;
    setText(r.TotalPoint, std::to_string(r.tpoint));
    r.Point -= kPointsPerStep;
  }
  if (Text* t = r.TotalPoint.get()) t->fontSize = r.Point > 0 ? kCountingFont : kRestingFont;
  if (scoreLabel(r.world(), r.TotalPoint.get()) >= r.TargetPoint) {
    r.TargetClear = 1;
    if (Text* t = r.TotalPoint.get()) t->color = kReached;
  }
  return true;
}

template <class Rider>
void clearJumpPoses(Rider& r) {
  setBoth(r.animCon, r.bnimCon, r.isJump, false);
  setBoth(r.animCon, r.bnimCon, r.isJump2, false);
  setBoth(r.animCon, r.bnimCon, r.isJump3, false);
}

// The swipe hint goes once the rider has steered.
template <class Rider>
void tutorialStep(Rider& r) {
  if (r.isTuto != 1) {
    show(r.FingerR, false);
    show(r.ArrowRight, false);
  }
}

// Inside a jump zone: the approach, the timed climb and the flight. `longFlight` gives the
// long jump's faster, higher flight.
template <class Rider>
void jumpZone(Rider& r, RideKit& kit, Vec3& p, bool longFlight) {
  Transform& t = r.transform();
  const float step = static_cast<float>(r.world().time().fixedDeltaTime);
  if (r.JumpKinda == 0) {
    r.Release = 0;
    t.setPosition(math::moveTowards(p, r.targetPosition, step));
  } else if (r.JumpKinda == 1) {
    if (jumpHeld(r.world(), kit.pointerOnUi)) {
      show(r.TapFinger, false);
      if (r.Limited == 0 && r.JumpPoint >= 1 && r.JumpPoint <= 5) {
        r.Limited = 1;
        r.Place = r.JumpPoint;
        if (r.JumpPoint >= 2) r.isJumpParticle = r.JumpPoint - 1;
      }
    }
    t.setPosition(p + Vec3(0, 0.295f, 0.8f));
  } else if (r.JumpKinda == -1) {
    r.Rakkka -= 0.02f;
    if (r.isJump5 == 1)
      t.setRotation(t.rotation() * math::euler(0, 10 + 3 * r.Rakkka, 0));
    else
      t.setRotation(math::euler(-10 - r.Rakkka, 0, 0));
    const Vec3 move = longFlight ? Vec3(0, r.Rakkka + 1.25f, 2) : Vec3(0, r.Rakkka + 1, 1);
    t.setPosition(p + move);
  }
}

// The ramp's climb begins; the rider's own effects are hidden by the caller.
template <class Rider>
void enterRamp(Rider& r, GameObject& ramp) {
  r.isDust = 1;
  r.Limited = 0;
  if (GameObject* lip = ramp.transform().child(0)) r.targetPosition = lip->transform().position();
  r.JumpArea = 1;
  r.JumpKinda = 1;
  r.transform().setRotation(math::euler(-10, 0, 0));
}

template <class Rider>
void landingReset(Rider& r) {
  r.JumpKinda = 0;
  r.Rakkka = 0;
  r.transform().setRotation(math::identity());
  r.JumpArea = 0;
  if (r.isDust == 1) {
    play(r.Dust);
    r.isDust = 0;
  }
}

// Down on the ground road: the speed bonus of a Fantastic or Perfect jump is announced.
template <class Rider>
void landRoad(Rider& r, RideKit& kit, Vcamerawork* camera, bool sounds) {
  World& w = r.world();
  if (sounds) cue(w, kit.sound, &SoundController::Idle);
  if (r.Place == 5) {
    restart(r.Hakuryoku);
    setText(r.SpeedText, "Speed X2", kSpeedX2Ground);
    if (camera) camera->Land();
    play(r.JumpParticle4);
  } else if (r.Place == 4) {
    restart(r.Hakuryoku);
    setText(r.SpeedText, "Speed X1.5", kFantastic);
    if (camera) camera->Land();
    play(r.JumpParticle3);
  } else {
    setText(r.SpeedText, "");
  }
  r.Place = 1;
  if (sounds) cue(w, kit.sound, &SoundController::Land);
  r.isJump4 = r.isJump5 = 0;
  landingReset(r);
}

// Down on an elevated road, which is then ridden at its own height.
template <class Rider>
void landAir(Rider& r, RideKit& kit, Vcamerawork* camera, GameObject& road) {
  World& w = r.world();
  cue(w, kit.sound, &SoundController::Idle);
  cue(w, kit.sound, &SoundController::Land);
  if (r.Place == 4) {
    setText(r.SpeedText, "Speed X1.5", kFantastic);
    if (camera) camera->Land();
  } else if (r.Place == 5) {
    setText(r.SpeedText, "Speed X2", kPerfect);
    if (camera) camera->Land();
  } else {
    setText(r.SpeedText, "");
  }
  r.isJump4 = r.isJump5 = 0;
  r.Place = 1;
  landingReset(r);
  r.AirPoint = road.transform().position().y;
  r.JumpArea = 2;
}

// Leaving the climb: the take-off burst for the latched mark.
template <class Rider>
void takeOffBurst(Rider& r) {
  r.JumpKinda = -1;
  Ref<ParticleSystem>* bursts[] = {&r.JumpParticle1, &r.JumpParticle2, &r.JumpParticle3,
                                   &r.JumpParticle4};
  if (r.isJumpParticle >= 1 && r.isJumpParticle <= 4) {
    play(*bursts[r.isJumpParticle - 1]);
    r.isJumpParticle = 0;
  }
}

// The rating of a take-off by `Place` 1..6: panel, pose, points, bonus and the speed of the
// next stretch. Place 0 (the first ramp taken without a latch) rates nothing.
template <class Rider>
void rateTakeOff(Rider& r) {
  struct Rating {
    const char* text;
    Color color;
    int Rider::*flag;
    int points;
    bool bonus;
    float speedAfter;
  };
  const Rating ratings[] = {
      {"Bad", kBad, &Rider::isJump, 10, false, 0},
      {"Good!", kGood, &Rider::isJump2, 100, true, 0},
      {"Great!!", kGreat, &Rider::isJump3, 150, true, 0},
      {"Fantastic!!", kFantastic, &Rider::isJump3, 250, true, 0.3f},
      {"Perfect!!!", kPerfect, &Rider::isJump2, 300, true, 0.35f},
      {"", kBad, &Rider::isJump3, 0, false, 0.35f},
  };
  if (r.Place < 1 || r.Place > 6) return;
  const Rating& g = ratings[r.Place - 1];
  show(r.TrickPoint, true);
  if (Text* t = r.TrickText.get()) {
    t->text = g.text;
    if (r.Place != 6) t->color = g.color;
  }
  setBoth(r.animCon, r.bnimCon, r.*g.flag, true);
  r.Point = static_cast<float>(g.points);
  if (g.bonus && r.speed == 0.3f) {
    setText(r.BonusText, "X1.5\nSpeedBonus", kFantastic);
    r.Point *= 1.5f;
  } else if (g.bonus && r.speed == 0.35f) {
    setText(r.BonusText, "X2\nSpeedBonus", kPerfect);
    r.Point *= 2;
  } else {
    setText(r.BonusText, "");
  }
  r.speed = g.speedAfter;
  if (r.Place == 4) r.isJump4 = 1;
  if (r.Place == 5) r.isJump5 = 1;
  if (r.Place == 6) {
    r.isJump6 = 1;
    play(r.JumpParticle5);
  }
}

// An obstacle: a shield takes it (and the next ones for a few steps); without one the run
// ends where it stands.
template <class Rider>
void obstacle(Rider& r, RideKit& kit, Vcamerawork* camera, GameObject& block) {
  World& w = r.world();
  if (r.isBaria || r.isBariaCount > 0) {
    if (ImpulseSource* s = r.source.get()) s->GenerateImpulse();
    cue(w, kit.sound, &SoundController::HitSheild);
    show(r.Baria, false);
    r.isBaria = 0;
    r.isBariaCount = kShieldGraceSteps;
    if (Animator* a = r.BarrierAnim.get()) a->SetBool("isBarrier", true);
    return;
  }
  if (r.isHit) return;
  w.analytics().logEvent("HitFailed" + std::to_string(stageNow(w)));
  const float dx = r.transform().position().x - block.transform().position().x;
  if (Animator* a = r.animCon.get())
    a->SetBool(dx > 0.5f ? "isHit2" : dx < -0.5f ? "isHit3" : "isHit", true);
  r.isHit = 1;
  if (ImpulseSource* s = r.source.get()) s->GenerateImpulse();
  if (Animator* a = r.bnimCon.get()) a->setEnabled(false);
  r.Finish = 1;
  cue(w, kit.sound, &SoundController::HitObsta);
  cue(w, kit.sound, &SoundController::StopStage);
  if (camera) camera->FailedCam();
  cue(w, kit.sound, &SoundController::FailStage);
  cue(w, kit.sound, &SoundController::IdleStop);
  show(r.FinishC, true);
  show(r.ClearPanel, false);
  show(r.FailPanel2, false);
  show(r.FailPanel, true);
}

// Volumes every stage rider meets alike; false for a tag the rider handles itself.
template <class Rider>
bool enterShared(Rider& r, RideKit& kit, Vcamerawork* camera, GameObject& o) {
  const std::string& tag = o.tag();
  World& w = r.world();
  if (tag == "coin") {
    w.destroy(o);
    cue(w, kit.sound, &SoundController::GetCoin);
    play(r.particles);
    ++r.coins;
    setText(r.CoinText, std::to_string(r.coins));
  } else if (tag == "Shield") {
    play(r.particles2);
    cue(w, kit.sound, &SoundController::GetSheild);
    w.destroy(o);
    show(r.Baria, true);
    r.isBaria = 1;
    r.BariaTime = kShieldSteps;
  } else if (tag == "Finger") {
    show(r.FingerR, true);
    show(r.ArrowRight, true);
    r.isTuto = 1;
  } else if (tag == "JumpFinger") {
    show(r.TapFinger, true);
  } else if (tag == "Tuto3") {
    show(r.Tuto3Text, true);
    show(r.Arrow2, true);
  } else if (tag == "Obsta") {
    obstacle(r, kit, camera, o);
  } else if (tag == "JumpArea") {
    r.JumpArea = 1;
  } else if (tag == "RoadAir") {
    landAir(r, kit, camera, o);
  } else if (tag == "J1" || tag == "J2" || tag == "J3" || tag == "J4") {
    r.JumpPoint = tag[1] - '0';
  } else if (tag == "J5") {
    cue(w, kit.sound, &SoundController::IdleStop);
    cue(w, kit.sound, &SoundController::Jump);
    r.JumpPoint = 5;
  } else if (tag.size() == 2 && ((tag[0] == 'K' && tag[1] >= '1' && tag[1] <= '4') ||
                                 (tag[0] == 'G' && tag[1] >= '1' && tag[1] <= '5'))) {
    w.analytics().logEvent(tag);
  } else {
    return false;
  }
  return true;
}

// Volumes left alike; false for a tag the rider handles itself.
template <class Rider>
bool exitShared(Rider& r, const std::string& tag) {
  if (tag == "Tuto3") {
    show(r.Tuto3Text, false);
    show(r.Arrow2, false);
  } else if (tag == "JumpFinger") {
    show(r.TapFinger, false);
  } else if (tag == "JumpArea") {
    r.JumpArea = 0;
    clearJumpPoses(r);
  } else {
    return false;
  }
  return true;
}

// The goal: a clear banks the run's coins and advances the progress; `offers` runs the
// rider's own special offers of a first clear before the interstitial.
template <class Rider, class Offers>
void goal(Rider& r, RideKit& kit, Vcamerawork* camera, Offers offers) {
  World& w = r.world();
  Store& store = w.store();
  // One goal per run: the volume is wide and may be met again after the end.
  if (r.Finish) return;
  cue(w, kit.sound, &SoundController::StopStage);
  cue(w, kit.sound, &SoundController::IdleStop);
  const int n = stageNow(w);
  ObjectHandle playCanvas = findInScene(w, "PlayCanvas");
  r.Finish = 1;
  if (camera) camera->FinishCam();
  show(r.FinishC, true);
  show(playCanvas, false);
  if (Animator* a = r.animCon.get()) a->setEnabled(false);
  if (Animator* a = r.bnimCon.get()) a->setEnabled(false);
  if (r.TargetClear != 1) {
    w.analytics().logEvent("PointFailed" + std::to_string(n));
    show(r.FailPanel, false);
    show(r.ClearPanel, false);
    show(r.FailPanel2, true);
    return;
  }
  w.analytics().logEvent("Clear" + std::to_string(n));
  show(r.FailPanel, false);
  show(r.FailPanel2, false);
  show(r.ClearPanel, true);
  setText(r.TotalCoinText, w.device().isJapanese()
                               ? std::to_string(r.coins) + "コイン獲得"
                               : "You got " + std::to_string(r.coins) + " coins");
  wallet::grant(store, keys::Coins, r.coins);
  if (store.getInt(keys::PorM) != 0) {
    if (store.getInt(keys::Now) == store.getInt(keys::Mission)) {
      store.setInt(keys::PorM, 0);
      store.setInt(keys::Now, store.getInt(keys::Now) + 1);
    } else {
      store.setInt(keys::Mission, store.getInt(keys::Mission) + 1);
    }
    if (r.checkAds == 1) callOn(w, r.Inste, "Inste", "DispTest");
    return;
  }
  offers(n);
  if (r.checkAds == 1)
    callOn(w, r.Inste, "Inste", "DispTest");
  else
    cue(w, kit.sound, &SoundController::SucStage);
  store.setInt(keys::Now, store.getInt(keys::Now) + 1);
}

// The pause and rating-panel buttons.
template <class Rider>
void stop(Rider& r, RideKit& kit) {
  cue(r.world(), kit.sound, &SoundController::PauseStage);
  cue(r.world(), kit.sound, &SoundController::IdleStop);
  r.isStop = 1;
  show(r.Pause, true);
}

template <class Rider>
void resume(Rider& r, RideKit& kit) {
  cue(r.world(), kit.sound, &SoundController::StartStage);
  cue(r.world(), kit.sound, &SoundController::Idle);
  r.isStop = 0;
  show(r.Pause, false);
}

template <class Rider>
void like(Rider& r) {
  callOn(r.world(), r.Review, "GoogleReview", "RequestReview");
  r.world().analytics().logEvent("Like");
  show(r.LikePanel, false);
}

template <class Rider>
void notLike(Rider& r) {
  r.world().analytics().logEvent("NotLike");
  show(r.LikePanel, false);
}

// A special offer through the "Rewa" placement.
void offer(ObjectHandle& rewa, int kind);

}  // namespace tv::runner

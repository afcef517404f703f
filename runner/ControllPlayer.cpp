#include "runner/ControllPlayer.h"

#include <string>

#include "ads/SPRewa.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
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
constexpr Color kSpeedX2Ground{0.27f, 0.73f, 0.8f, 1};
constexpr int kPointsPerStep = 4;
constexpr int kCountingFont = 120;
constexpr int kRestingFont = 100;
constexpr float kStickSwipe = 0.5f;

template <typename T>
T* componentOn(World& world, const std::string& name) {
  GameObject* g = findInScene(world, name);
  return g ? g->getComponent<T>() : nullptr;
}

void setText(Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}
void setText(Ref<Text>& text, const std::string& value, const Color& color) {
  if (Text* t = text.get()) {
    t->text = value;
    t->color = color;
  }
}

}  // namespace

bool ControllPlayer::listedForAds(int stage) {
  switch (stage) {
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
      return true;
    default:
      return stage >= 12 && stage <= 26 && stage % 2 == 0;
  }
}

int ControllPlayer::stageNow() const {
  return world().store().getInt(keys::Now);
}

void ControllPlayer::Awake() {
  World& w = world();
  Store& store = w.store();
  if (GameObject* g = findInScene(w, "StageManager")) vc = g->getComponent<Vcamerawork>();
  mpCanvas = findInScene(w, "MPCanvas");
  if (!mpAnimator)
    if (GameObject* g = mpCanvas.get()) mpAnimator = g->getComponent<Animator>();
  show(mpCanvas, false);
  baseSpeed = 1;
  isMP = 0;
  mpCount = 0;
  SPKind = 1;
  readRemote();

  TotalCoinText = componentOn<Text>(w, "TotalCoinText");
  Hakuryoku = findInScene(w, "Hakuryoku");
  Hakuryoku2 = findInScene(w, "Hakuryoku2");
  Review = findInScene(w, "Review");
  Rewa = findInScene(w, "Rewa");
  Inste = findInScene(w, "Inste");
  Pause = findInScene(w, "PausePanel");
  Tuto3Text = findInScene(w, "Tuto3Text");
  Arrow2 = findInScene(w, "Arrow2");
  for (ObjectHandle* h : {&Arrow2, &Tuto3Text, &Pause, &Hakuryoku, &Hakuryoku2}) show(*h, false);
  SkinC = store.getInt(keys::Skin) + 1;

  MoveLeft = Animator::StringToHash("isLeft");
  MoveRight = Animator::StringToHash("isRight");
  isJump = Animator::StringToHash("isJump");
  isJump2 = Animator::StringToHash("isJump2");
  isJump3 = Animator::StringToHash("isJump3");

  for (int n = 1; n <= 10; ++n) {
    GameObject* model = transform().find("ShortPants" + std::to_string(n));
    if (!model) model = findInScene(w, "ShortPants" + std::to_string(n));
    if (!model) continue;
    if (n == SkinC) {
      Character = model;
      modelRest_ = model->transform().localPosition();
      modelRestRotation_ = model->transform().localRotation();
    } else {
      model->setActive(false);
    }
  }
  // Hints the scene does not hand over are found by their names.
  const char* hintNames[] = {"Finger", "FingerR", "ArrowLeft", "ArrowRight", "TapFinger"};
  ObjectHandle* hints[] = {&Finger, &FingerR, &ArrowLeft, &ArrowRight, &TapFinger};
  for (int i = 0; i < 5; ++i) {
    if (!*hints[i]) *hints[i] = findInScene(w, hintNames[i]);
    show(*hints[i], false);
  }
  isTuto = 0;

  if (auto* holder = componentOn<class TargetPoint>(w, "TargetPoint")) TargetU = holder->Target;

  BariaTime = isBaria = isBariaCount = TargetClear = isHit = isDust = isJumpParticle = 0;
  TouchTime = 0;
  coins = Finish = JumpKinda = Place = isJump4 = Release = JumpArea = JumpPoint = Look = 0;
  Toward = 0;
  Rakkka = 0;
  Dust = componentOn<ParticleSystem>(w, "LandParticle");
  JumpParticle1 = componentOn<ParticleSystem>(w, "JumpParticle1");
  JumpParticle2 = componentOn<ParticleSystem>(w, "JumpParticle2");
  JumpParticle3 = componentOn<ParticleSystem>(w, "JumpParticle3");
  JumpParticle4 = componentOn<ParticleSystem>(w, "JumpParticle4");
  JumpParticle5 = componentOn<ParticleSystem>(w, "JumpParticle5");
  particles = componentOn<ParticleSystem>(w, "Flash");
  particles2 = componentOn<ParticleSystem>(w, "Flash2");
  BarrierAnim = componentOn<Animator>(w, "BarrierC");
  Baria = findInScene(w, "Barrier");
  show(Baria, false);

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
  LikePanel = findInScene(w, "LikePanel");
  show(LikePanel, false);
  FinishC = findInScene(w, "FinishCanvas");
  show(FinishC, false);
  CoinText = componentOn<Text>(w, "CoinText");
  SpeedText = componentOn<Text>(w, "SpeedText");
  setText(SpeedText, "");

  if (auto* holder = componentOn<class TargetPoint>(w, "TargetPoint")) {
    TargetPoint = holder->Target;
    writeTarget();
  }
  prepareAds();
  if (store.getInt(keys::Reload) == 3 && stageNow() > 1) {
    ObjectHandle reload = findInScene(w, "InsteReload");
    callOn(reload, "ReloadInste", "GameOverR");
    store.setInt(keys::Reload, 0);
  }
}

void ControllPlayer::readRemote() {
  GameObject* g = findInScene(world(), "RemoteConfig");
  Component* rc = g ? g->getComponent("RemoteConfig") : nullptr;
  if (!rc) return;
  auto read = [rc](const char* name, int& into) {
    if (const FieldInfo* f = rc->type().field(name)) into = f->write(*rc).get<int>();
  };
  read("SpeedRemote", RemoteKind);
  read("AdsRemote", AdsRemoteKind);
  read("RevRemote", RemoteRev);
  read("SPRemote", SPKind);
  if (RemoteKind == 2)
    baseSpeed = 0.8f;
  else if (RemoteKind == 3)
    baseSpeed = 0.6f;
  else
    baseSpeed = 1;
}

void ControllPlayer::prepareAds() {
  Store& store = world().store();
  auto request = [this] {
    checkAds = 1;
    callOn(Inste, "Inste", "RequestInterstitial");
  };
  checkAds = 0;
  if (store.getInt(keys::PorM) != 0) {
    if (listedForAds(store.getInt(keys::Mission))) request();
    return;
  }
  const int now = stageNow();
  if (listedForAds(now)) {
    if (now == 4) {
      if (RemoteRev == 1) request();
    } else if (now == 5) {
      if (RemoteRev == 2) request();
    } else {
      request();
    }
  }
  if (AdsRemoteKind == 2 && now == 3) request();
}

void ControllPlayer::writeTarget() {
  const std::string n = std::to_string(TargetPoint);
  setText(TargetText, world().device().isJapanese() ? "目標:" + n : "Target:" + n);
}

int ControllPlayer::score() {
  return runner::scoreLabel(world(), TotalPoint.get());
}

// ---- Steering ------------------------------------------------------------------------

bool ControllPlayer::held() const {
  return runner::jumpHeld(world(), pointerOnUi_);
}

void ControllPlayer::Update() {
  InputDevices& in = world().input();
  if (in.pointerPressedThisFrame) {
    const UiSystem* ui = world().findSystem<UiSystem>();
    pointerOnUi_ = ui && ui->pointerOverUi();
  }
  if (isStop || Finish || isHit || JumpArea == 1) return;

  // Keys and the stick swipe as a finger would: one lane per press or push.
  int side = 0;
  if (in.keysPressedThisFrame.count("Right")) side = 1;
  if (in.keysPressedThisFrame.count("Left")) side = -1;
  const float stickX = in.stick("leftStick").x;
  const int stickSide = stickX > kStickSwipe ? 1 : stickX < -kStickSwipe ? -1 : 0;
  if (stickSide != lastStickSide_ && stickSide != 0) side = stickSide;
  lastStickSide_ = stickSide;
  if (side != 0) swipe(side);

  if (in.pointerPressedThisFrame) Direction = in.pointer.x;
  if (!in.pointerHeld || pointerOnUi_) {
    Release = 0;
    Direction = 0;
    position = 0;
    return;
  }
  TouchTime += 0.1f;
  if (!(TouchTime > 0.1f)) return;
  position = in.pointer.x;
  if (Direction < position - 0.5f && Release == 0) {
    if (Look == -1) {
      TouchTime = 0;
      return;
    }
    swipe(1);
    Release = 1;
  }
  if (Direction > position + 0.5f && Release == 0) {
    if (Look != 1) {
      swipe(-1);
      Release = 1;
    }
  }
  TouchTime = 0;
}

void ControllPlayer::swipe(int direction) {
  if (direction > 0) {
    if (Look == 0) {
      Look = -1;
      Toward = 1;
    } else if (Look == 1) {
      Look = 0;
      Toward = 12;
    } else {
      return;
    }
    setBoth(MoveLeft, true);
  } else {
    if (Look == 0) {
      Look = 1;
      Toward = -1;
    } else if (Look == -1) {
      Look = 0;
      Toward = -12;
    } else {
      return;
    }
    setBoth(MoveRight, true);
  }
  isTuto = 0;
}

// ---- Physics step --------------------------------------------------------------------

void ControllPlayer::FixedUpdate() {
  if (isMP == 1) {
    ++mpCount;
    if (mpCount > kOfferPanelSteps) CloseMP();
  }
  if (isStop) return;
  if (TargetPoint == 0) {
    TargetPoint = TargetU;
    writeTarget();
  }
  if (Finish) {
    if (isHit)
      if (GameObject* b = Board.get()) world().destroy(*b);
    return;
  }
  if (isHit) {
    Finish = 1;
    return;
  }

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
        c.a = static_cast<float>(BariaTimeColor / 10) / 255.0f;
        r->material.color = c;
      }
  }
  if (Animator* a = BarrierAnim.get()) a->SetBool("isBarrier", false);
  if (isBariaCount > 0) --isBariaCount;

  if (Point > 0) {
    tpoint = score() + kPointsPerStep;
    setText(TotalPoint, std::to_string(tpoint));
    Point -= kPointsPerStep;
  }
  if (Text* t = TotalPoint.get()) t->fontSize = Point > 0 ? kCountingFont : kRestingFont;
  if (score() >= TargetPoint) {
    TargetClear = 1;
    if (Text* t = TotalPoint.get()) t->color = kReached;
  }

  Vec3 p = transform().position();
  switch (JumpArea) {
    case 0:
    case 2:
      setBoth(isJump, false);
      setBoth(isJump2, false);
      setBoth(isJump3, false);
      laneStep(p);
      p.y = JumpArea == 2 ? AirPoint : p.y;
      p.z += baseSpeed + speed;
      transform().setPosition(p);
      break;
    case 1:
      jumpZone(p);
      break;
    default:
      return;
  }
  if (isTuto != 1) {
    show(FingerR, false);
    show(ArrowRight, false);
  }
}

void ControllPlayer::laneStep(Vec3& p) {
  bool moving = false;
  switch (Toward) {
    case 1:
      moving = p.x < kLaneX;
      if (moving) p.x += 1;
      break;
    case -1:
      moving = p.x > -kLaneX;
      if (moving) p.x -= 1;
      break;
    case 12:
      moving = p.x < 0;
      if (moving) p.x += 1;
      break;
    case -12:
      moving = p.x > 0;
      if (moving) p.x -= 1;
      break;
    default:
      p.x = 0;
      break;
  }
  if (!moving) settle(p);
}

void ControllPlayer::settle(Vec3& p) {
  transform().setRotation(math::identity());
  p.y = 0;
  if (GameObject* m = Model.get()) {
    m->transform().setLocalPosition(modelRest_);
    m->transform().setLocalRotation(modelRestRotation_);
  }
  setBoth(MoveLeft, false);
  setBoth(MoveRight, false);
}

void ControllPlayer::jumpZone(Vec3& p) {
  const float step = static_cast<float>(world().time().fixedDeltaTime);
  if (JumpKinda == 0) {
    Release = 0;
    transform().setPosition(math::moveTowards(p, targetPosition, step));
  } else if (JumpKinda == 1) {
    if (held()) {
      show(TapFinger, false);
      if (Limited == 0 && JumpPoint >= 1 && JumpPoint <= 5) {
        Limited = 1;
        Place = JumpPoint;
        if (JumpPoint >= 2) isJumpParticle = JumpPoint - 1;
      }
    }
    transform().setPosition(p + Vec3(0, 0.295f, 0.8f));
  } else if (JumpKinda == -1) {
    Rakkka -= 0.02f;
    if (isJump5 == 1)
      transform().setRotation(transform().rotation() * math::euler(0, 10 + 3 * Rakkka, 0));
    else
      transform().setRotation(math::euler(-10 - Rakkka, 0, 0));
    const Vec3 move = isJump6 == 1 ? Vec3(0, Rakkka + 1.25f, 2) : Vec3(0, Rakkka + 1, 1);
    transform().setPosition(p + move);
  }
}

// ---- Triggers ------------------------------------------------------------------------

void ControllPlayer::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  const std::string& tag = o.tag();
  World& w = world();
  if (tag == "Goal") {
    goal();
  } else if (tag == "coin") {
    w.destroy(o);
    cue(w, sound_, &SoundController::GetCoin);
    play(particles);
    ++coins;
    setText(CoinText, std::to_string(coins));
  } else if (tag == "Shield") {
    play(particles2);
    cue(w, sound_, &SoundController::GetSheild);
    w.destroy(o);
    show(Baria, true);
    isBaria = 1;
    BariaTime = kShieldSteps;
  } else if (tag == "Finger") {
    show(FingerR, true);
    show(ArrowRight, true);
    isTuto = 1;
  } else if (tag == "JumpFinger") {
    show(TapFinger, true);
  } else if (tag == "Tuto3") {
    show(Tuto3Text, true);
    show(Arrow2, true);
  } else if (tag == "Obsta") {
    obstacle(o);
  } else if (tag == "JumpArea") {
    JumpArea = 1;
  } else if (tag == "JumpDai") {
    isDust = 1;
    show(Hakuryoku, false);
    show(Hakuryoku2, false);
    show(TrickPoint, false);
    Limited = 0;
    if (GameObject* lip = o.transform().child(0)) targetPosition = lip->transform().position();
    JumpArea = 1;
    JumpKinda = 1;
    transform().setRotation(math::euler(-10, 0, 0));
  } else if (tag == "Road") {
    land(false, o);
  } else if (tag == "RoadAir") {
    land(true, o);
  } else if (tag == "J1" || tag == "J2" || tag == "J3" || tag == "J4") {
    JumpPoint = tag[1] - '0';
  } else if (tag == "J5") {
    cue(w, sound_, &SoundController::IdleStop);
    cue(w, sound_, &SoundController::Jump);
    JumpPoint = 5;
  } else if (tag == "J6x") {
    cue(w, sound_, &SoundController::IdleStop);
    cue(w, sound_, &SoundController::Jump);
  } else if (tag == "J6") {
    if (Vcamerawork* v = vc.get()) v->Land();
    show(Hakuryoku, true);
    Place = 6;
    JumpPoint = 6;
    Limited = 1;
    isJumpParticle = 5;
  } else if (tag == "Dash") {
    restart(Hakuryoku2);
    play(JumpParticle5);
    isJumpParticle = 0;
    speed = 0.45f;
  } else if (tag.size() == 2 && ((tag[0] == 'K' && tag[1] >= '1' && tag[1] <= '4') ||
                                 (tag[0] == 'G' && tag[1] >= '1' && tag[1] <= '5'))) {
    w.analytics().logEvent(tag);
  }
}

void ControllPlayer::OnTriggerExit(Collider& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Dash") {
    show(Hakuryoku, false);
  } else if (tag == "Tuto3") {
    show(Tuto3Text, false);
    show(Arrow2, false);
  } else if (tag == "JumpFinger") {
    show(TapFinger, false);
  } else if (tag == "JumpArea") {
    JumpArea = 0;
    setBoth(isJump, false);
    setBoth(isJump2, false);
    setBoth(isJump3, false);
  } else if (tag == "JumpDai") {
    takeOff();
  }
}

void ControllPlayer::takeOff() {
  JumpKinda = -1;
  Ref<ParticleSystem>* bursts[] = {&JumpParticle1, &JumpParticle2, &JumpParticle3, &JumpParticle4};
  if (isJumpParticle >= 1 && isJumpParticle <= 4) {
    play(*bursts[isJumpParticle - 1]);
    isJumpParticle = 0;
  }
  struct Rating {
    const char* text;
    Color color;
    int* flag;
    int points;
    bool bonus;
    float speedAfter;
  };
  const Rating ratings[] = {
      {"Bad", kBad, &isJump, 10, false, 0},
      {"Good!", kGood, &isJump2, 100, true, 0},
      {"Great!!", kGreat, &isJump3, 150, true, 0},
      {"Fantastic!!", kFantastic, &isJump3, 250, true, 0.3f},
      {"Perfect!!!", kPerfect, &isJump2, 300, true, 0.35f},
      {"", kBad, &isJump3, 0, false, 0.35f},
  };
  if (Place >= 1 && Place <= 6) {
    const Rating& r = ratings[Place - 1];
    show(TrickPoint, true);
    if (Text* t = TrickText.get()) {
      t->text = r.text;
      if (Place != 6) t->color = r.color;
    }
    setBoth(*r.flag, true);
    Point = static_cast<float>(r.points);
    if (r.bonus && speed == 0.3f) {
      setText(BonusText, "X1.5\nSpeedBonus", kFantastic);
      Point *= 1.5f;
    } else if (r.bonus && speed == 0.35f) {
      setText(BonusText, "X2\nSpeedBonus", kPerfect);
      Point *= 2;
    } else {
      setText(BonusText, "");
    }
    speed = r.speedAfter;
    if (Place == 4) isJump4 = 1;
    if (Place == 5) isJump5 = 1;
    if (Place == 6) {
      isJump6 = 1;
      play(JumpParticle5);
    }
  }
  transform().setRotation(math::euler(-20, 0, 0));
}

void ControllPlayer::land(bool onAir, GameObject& road) {
  World& w = world();
  cue(w, sound_, &SoundController::Idle);
  if (!onAir) {
    if (Place == 5) {
      restart(Hakuryoku);
      setText(SpeedText, "Speed X2", kSpeedX2Ground);
      if (Vcamerawork* v = vc.get()) v->Land();
      play(JumpParticle4);
    } else if (Place == 4) {
      restart(Hakuryoku);
      setText(SpeedText, "Speed X1.5", kFantastic);
      if (Vcamerawork* v = vc.get()) v->Land();
      play(JumpParticle3);
    } else {
      setText(SpeedText, "");
    }
    Place = 1;
    cue(w, sound_, &SoundController::Land);
    isJump4 = isJump5 = 0;
    landingReset();
    return;
  }
  cue(w, sound_, &SoundController::Land);
  if (Place == 4) {
    setText(SpeedText, "Speed X1.5", kFantastic);
    if (Vcamerawork* v = vc.get()) v->Land();
  } else if (Place == 5) {
    setText(SpeedText, "Speed X2", kPerfect);
    if (Vcamerawork* v = vc.get()) v->Land();
  } else {
    setText(SpeedText, "");
  }
  isJump4 = isJump5 = 0;
  Place = 1;
  landingReset();
  AirPoint = road.transform().position().y;
  JumpArea = 2;
}

void ControllPlayer::landingReset() {
  JumpKinda = 0;
  Rakkka = 0;
  transform().setRotation(math::identity());
  JumpArea = 0;
  if (isDust == 1) {
    play(Dust);
    isDust = 0;
  }
}

void ControllPlayer::obstacle(GameObject& obstacle) {
  World& w = world();
  if (isBaria || isBariaCount > 0) {
    if (ImpulseSource* s = source.get()) s->GenerateImpulse();
    cue(w, sound_, &SoundController::HitSheild);
    show(Baria, false);
    isBaria = 0;
    isBariaCount = kShieldGraceSteps;
    if (Animator* a = BarrierAnim.get()) a->SetBool("isBarrier", true);
    return;
  }
  if (isHit) return;
  w.analytics().logEvent("HitFailed" + std::to_string(stageNow()));
  const float dx = transform().position().x - obstacle.transform().position().x;
  if (Animator* a = animCon.get())
    a->SetBool(dx > 0.5f ? "isHit2" : dx < -0.5f ? "isHit3" : "isHit", true);
  isHit = 1;
  if (ImpulseSource* s = source.get()) s->GenerateImpulse();
  if (Animator* a = bnimCon.get()) a->setEnabled(false);
  Finish = 1;
  cue(w, sound_, &SoundController::HitObsta);
  cue(w, sound_, &SoundController::StopStage);
  if (Vcamerawork* v = vc.get()) v->FailedCam();
  cue(w, sound_, &SoundController::FailStage);
  cue(w, sound_, &SoundController::IdleStop);
  show(FinishC, true);
  show(ClearPanel, false);
  show(FailPanel2, false);
  show(FailPanel, true);
}

void ControllPlayer::goal() {
  World& w = world();
  Store& store = w.store();
  // One goal per run: the volume is wide and may be met again after the end.
  if (Finish) return;
  cue(w, sound_, &SoundController::StopStage);
  cue(w, sound_, &SoundController::IdleStop);
  const int n = stageNow();
  ObjectHandle play = findInScene(w, "PlayCanvas");
  Finish = 1;
  if (Vcamerawork* v = vc.get()) v->FinishCam();
  show(FinishC, true);
  show(play, false);
  if (Animator* a = animCon.get()) a->setEnabled(false);
  if (Animator* a = bnimCon.get()) a->setEnabled(false);
  if (TargetClear != 1) {
    w.analytics().logEvent("PointFailed" + std::to_string(n));
    show(FailPanel, false);
    show(ClearPanel, false);
    show(FailPanel2, true);
    return;
  }
  w.analytics().logEvent("Clear" + std::to_string(n));
  show(FailPanel, false);
  show(FailPanel2, false);
  show(ClearPanel, true);
  setText(TotalCoinText, w.device().isJapanese() ? std::to_string(coins) + "コイン獲得"
                                                 : "You got " + std::to_string(coins) + " coins");
  store.setInt(keys::Coins, store.getInt(keys::Coins) + coins);
  if (store.getInt(keys::PorM) != 0) {
    if (store.getInt(keys::Now) == store.getInt(keys::Mission)) {
      store.setInt(keys::PorM, 0);
      store.setInt(keys::Now, store.getInt(keys::Now) + 1);
    } else {
      store.setInt(keys::Mission, store.getInt(keys::Mission) + 1);
    }
    if (checkAds == 1) callOn(Inste, "Inste", "DispTest");
    return;
  }
  auto owned = [&store](int skin) { return store.getInt(keys::numbered(keys::SkinStem, skin)); };
  if (n == 2 && owned(3) == 0) offer(0);
  if (n == 3 && owned(1) == 0) offer(1);
  if (n == 5 && owned(11) == 0) offer(5);
  if (n == 6) offer(2);
  if (n == 1 && SPKind == 2 && owned(8) == 0) offer(3);
  if (n == 4 && RemoteRev == 2) {
    if (owned(4) == 0) offer(4);
    show(LikePanel, true);
    cue(w, sound_, &SoundController::SucStage);
  }
  if (checkAds == 1)
    callOn(Inste, "Inste", "DispTest");
  else
    cue(w, sound_, &SoundController::SucStage);
  store.setInt(keys::Now, store.getInt(keys::Now) + 1);
}

void ControllPlayer::offer(int kind) {
  if (GameObject* g = Rewa.get())
    if (auto* sp = g->getComponent<SPRewa>()) sp->OpenSP(kind);
}

// ---- Buttons -------------------------------------------------------------------------

void ControllPlayer::Stop() {
  cue(world(), sound_, &SoundController::PauseStage);
  cue(world(), sound_, &SoundController::IdleStop);
  isStop = 1;
  show(Pause, true);
}

void ControllPlayer::StopUnclock() {
  cue(world(), sound_, &SoundController::StartStage);
  cue(world(), sound_, &SoundController::Idle);
  isStop = 0;
  show(Pause, false);
}

void ControllPlayer::Like() {
  callOn(Review, "GoogleReview", "RequestReview");
  world().analytics().logEvent("Like");
  show(LikePanel, false);
}

void ControllPlayer::NotLike() {
  world().analytics().logEvent("NotLike");
  show(LikePanel, false);
}

void ControllPlayer::OpenMP() {
  Store& store = world().store();
  if (store.getInt(keys::numbered(keys::SkinStem, 9)) != 0) return;
  show(mpCanvas, true);
  if (store.getInt(keys::PorM) == 0) {
    const int now = stageNow();
    if (now >= 2 && now <= 5) callOn(mpCanvas, "MPCanvasControll", "SetAnim", now - 1);
  }
  isMP = 1;
}

void ControllPlayer::CloseMP() {
  if (Animator* a = mpAnimator.get()) a->SetBool("isCloseSP", true);
}

// ---- Helpers -------------------------------------------------------------------------

void ControllPlayer::setBoth(int id, bool value) {
  if (Animator* a = animCon.get()) a->SetBool(id, value);
  if (Animator* a = bnimCon.get()) a->SetBool(id, value);
}

void ControllPlayer::show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

void ControllPlayer::restart(ObjectHandle& object) {
  show(object, false);
  show(object, true);
}

void ControllPlayer::play(Ref<ParticleSystem>& system) {
  if (ParticleSystem* p = system.get()) p->Play();
}

bool ControllPlayer::callOn(ObjectHandle& object, const char* type, const char* method, int arg) {
  GameObject* g = object.get();
  Component* c = g ? g->getComponent(type) : nullptr;
  const MethodInfo* op = c ? c->type().method(method) : nullptr;
  if (!op) {
    world().log().infof("runner: no {} to {}; skipped", type, method);
    return false;
  }
  op->call(*c, arg);
  return true;
}

TV_COMPONENT(ControllPlayer) {
  t.field("position", &ControllPlayer::position);
  t.field("Direction", &ControllPlayer::Direction);
  t.field("Look", &ControllPlayer::Look);
  t.field("Release", &ControllPlayer::Release);
  t.field("Toward", &ControllPlayer::Toward);
  t.field("JumpArea", &ControllPlayer::JumpArea);
  t.field("animCon", &ControllPlayer::animCon);
  t.field("bnimCon", &ControllPlayer::bnimCon);
  t.field("Model", &ControllPlayer::Model);
  t.field("Board", &ControllPlayer::Board);
  t.field("JumpKinda", &ControllPlayer::JumpKinda);
  t.field("Rakkka", &ControllPlayer::Rakkka);
  t.field("JumpPoint", &ControllPlayer::JumpPoint);
  t.field("Limited", &ControllPlayer::Limited);
  t.field("Place", &ControllPlayer::Place);
  t.field("targetPosition", &ControllPlayer::targetPosition);
  t.field("source", &ControllPlayer::source);
  t.field("particles", &ControllPlayer::particles);
  t.field("particles2", &ControllPlayer::particles2);
  t.field("coins", &ControllPlayer::coins);
  t.field("CoinText", &ControllPlayer::CoinText);
  t.field("isJump4", &ControllPlayer::isJump4);
  t.field("isJump5", &ControllPlayer::isJump5);
  t.field("TrickPoint", &ControllPlayer::TrickPoint);
  t.field("TrickText", &ControllPlayer::TrickText);
  t.field("TotalPoint", &ControllPlayer::TotalPoint);
  t.field("TargetText", &ControllPlayer::TargetText);
  t.field("Point", &ControllPlayer::Point);
  t.field("tpoint", &ControllPlayer::tpoint);
  t.field("BonusText", &ControllPlayer::BonusText);
  t.field("SpeedText", &ControllPlayer::SpeedText);
  t.field("Finish", &ControllPlayer::Finish);
  t.field("FinishC", &ControllPlayer::FinishC);
  t.field("ClearPanel", &ControllPlayer::ClearPanel);
  t.field("FailPanel", &ControllPlayer::FailPanel);
  t.field("FailPanel2", &ControllPlayer::FailPanel2);
  t.field("LikePanel", &ControllPlayer::LikePanel);
  t.field("isDust", &ControllPlayer::isDust);
  t.field("Dust", &ControllPlayer::Dust);
  t.field("isJumpParticle", &ControllPlayer::isJumpParticle);
  t.field("JumpParticle1", &ControllPlayer::JumpParticle1);
  t.field("JumpParticle2", &ControllPlayer::JumpParticle2);
  t.field("JumpParticle3", &ControllPlayer::JumpParticle3);
  t.field("JumpParticle4", &ControllPlayer::JumpParticle4);
  t.field("JumpParticle5", &ControllPlayer::JumpParticle5);
  t.field("speed", &ControllPlayer::speed);
  t.field("TouchTime", &ControllPlayer::TouchTime);
  t.field("isHit", &ControllPlayer::isHit);
  t.field("AirPoint", &ControllPlayer::AirPoint);
  t.field("TargetPoint", &ControllPlayer::TargetPoint);
  t.field("TargetClear", &ControllPlayer::TargetClear);
  t.field("TargetU", &ControllPlayer::TargetU);
  t.field("Baria", &ControllPlayer::Baria);
  t.field("isBaria", &ControllPlayer::isBaria);
  t.field("isBariaCount", &ControllPlayer::isBariaCount);
  t.field("BarrierAnim", &ControllPlayer::BarrierAnim);
  t.field("BariaTime", &ControllPlayer::BariaTime);
  t.field("BariaTimeColor", &ControllPlayer::BariaTimeColor);
  t.field("Finger", &ControllPlayer::Finger);
  t.field("ArrowLeft", &ControllPlayer::ArrowLeft);
  t.field("FingerR", &ControllPlayer::FingerR);
  t.field("ArrowRight", &ControllPlayer::ArrowRight);
  t.field("TapFinger", &ControllPlayer::TapFinger);
  t.field("isTuto", &ControllPlayer::isTuto);
  t.field("TotalCoinText", &ControllPlayer::TotalCoinText);
  t.field("Character", &ControllPlayer::Character);
  t.field("SkinC", &ControllPlayer::SkinC);
  t.field("Hakuryoku", &ControllPlayer::Hakuryoku);
  t.field("Hakuryoku2", &ControllPlayer::Hakuryoku2);
  t.field("Review", &ControllPlayer::Review);
  t.field("Rewa", &ControllPlayer::Rewa);
  t.field("Inste", &ControllPlayer::Inste);
  t.field("checkAds", &ControllPlayer::checkAds);
  t.field("Pause", &ControllPlayer::Pause);
  t.field("isStop", &ControllPlayer::isStop);
  t.field("Tuto3Text", &ControllPlayer::Tuto3Text);
  t.field("Arrow2", &ControllPlayer::Arrow2);
  t.field("MoveLeft", &ControllPlayer::MoveLeft);
  t.field("MoveRight", &ControllPlayer::MoveRight);
  t.field("isJump", &ControllPlayer::isJump);
  t.field("isJump2", &ControllPlayer::isJump2);
  t.field("isJump3", &ControllPlayer::isJump3);
  t.field("isJump6", &ControllPlayer::isJump6);
  t.field("baseSpeed", &ControllPlayer::baseSpeed);
  t.field("RemoteKind", &ControllPlayer::RemoteKind);
  t.field("RemoteRev", &ControllPlayer::RemoteRev);
  t.field("AdsRemoteKind", &ControllPlayer::AdsRemoteKind);
  t.field("SPKind", &ControllPlayer::SPKind);
  t.field("mpCanvas", &ControllPlayer::mpCanvas);
  t.field("vc", &ControllPlayer::vc);
  t.field("isMP", &ControllPlayer::isMP);
  t.field("mpCount", &ControllPlayer::mpCount);
  t.field("mpAnimator", &ControllPlayer::mpAnimator);
  t.method("Stop", &ControllPlayer::Stop);
  t.method("StopUnclock", &ControllPlayer::StopUnclock);
  t.method("Like", &ControllPlayer::Like);
  t.method("NotLike", &ControllPlayer::NotLike);
  t.method("OpenMP", &ControllPlayer::OpenMP);
  t.method("CloseMP", &ControllPlayer::CloseMP);
}

}  // namespace tv

#pragma once

// What the mode referees share: HUD look-ups, panels shown by handle, the countdown, the
// item count and the clear's rewards. The steps that read a referee's fields are templates
// over it, so each referee keeps its own fields and none derives from another.

#include <string>
#include <string_view>

#include "modes/TargetScore.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SoundLookup.h"
#include "world/RotateTime.h"

namespace tv {
class ControllLast;
class Store;
}  // namespace tv

namespace tv::referee {

template <typename T>
T* componentOn(World& world, const char* name) {
  GameObject* g = world.find(name);
  return g ? g->getComponent<T>() : nullptr;
}

inline void show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

// The countdown reads whole seconds, truncated towards zero.
inline std::string secondsText(float seconds) {
  return std::to_string(static_cast<int>(seconds));
}

// Runs "ShowInterstitial" of a placement found by class name; a build without ads has none.
void showInterstitial(Ref<Component>& placement);

// The rider on "FreePlayer(Clone)", cached and looked up again once it has gone (a fallen
// rider is replaced by a new one of that name).
ControllLast* rider(World& world, Ref<ControllLast>& cached);
// Freezes the rider (its MissionCheck), kept out of line so this header needs no rider.
void setMissionCheck(ControllLast& rider);

// A retry steps "Reload": every third one shows the restart interstitial first.
void stepReload(World& world, Ref<Component>& restartInterstitial);

// The remote switch for the rating answer's event; 1 when the holder is missing or unset.
int rateRemote(World& world);

// A clear moves the progress key on by one and pays 100 coins.
void payClear(Store& store, std::string_view progressKey);

inline constexpr int kScorePop = 170;
inline constexpr int kScoreRest = 150;

// The score text pops on a change and settles back a size a step.
inline void pulseScore(Text* t, bool changed) {
  if (!t) return;
  if (changed)
    t->fontSize = kScorePop;
  else if (t->fontSize != kScoreRest)
    t->fontSize -= 1;
}

template <class G>
void findHud(World& w, G& g) {
  g.MissionAnim = componentOn<Animator>(w, "TermPanel");
  g.CircleAnim = componentOn<Animator>(w, "TimeBG");
  g.Times = componentOn<Text>(w, "Time");
  g.Target = componentOn<Text>(w, "Target");
  g.Term = componentOn<Text>(w, "MissionText");
  g.Score = componentOn<Text>(w, "Score");
}

// Reads the layout's goal into the HUD. Returns its TargetScore, or null (and a type no
// referee judges) for a layout without one.
template <class G>
const TargetScore* readGoal(World& w, G& g, GameObject& layout, std::string_view mode) {
  g.Stage = &layout;
  const TargetScore* ts = layout.getComponent<TargetScore>();
  if (!ts) {
    w.log().error(std::string(mode) + ": layout '" + layout.name() +
                  "' has no TargetScore; nothing is judged");
    g.MissionType = -1;
    return nullptr;
  }
  if (Text* t = g.Target.get()) t->text = "TARGET:" + std::to_string(ts->Target);
  g.MissionType = ts->MissionType;
  g.Seconds = ts->Times;
  if (Text* t = g.Times.get()) t->text = secondsText(g.Seconds);
  if (Text* t = g.Term.get())
    t->text = w.device().isJapanese() && !ts->TermsJa.empty() ? ts->TermsJa : ts->Terms;
  w.log().infof("Times2:{0}", g.Seconds);
  w.log().info("Times3:" + (g.Times ? g.Times->text : std::string()));
  w.log().infof("MissionType:{0}", g.MissionType);
  return ts;
}

// The HUD at rest once the goal is read.
template <class G>
void settleHud(G& g) {
  if (Animator* a = g.CircleAnim.get()) a->setEnabled(false);
  if (g.MissionType == 3)
    if (Text* t = g.Score.get()) t->text = "BEST SCORE:0";
}

// Counts at most one reported item a step; reports beyond one in the same step are dropped.
template <class G>
void countItem(G& g) {
  const bool changed = g.ItemNumCheck != g.ItemNum;
  if (changed) {
    g.ItemNumCheck += 1;
    if (Text* t = g.Score.get()) t->text = "SCORE:" + std::to_string(g.ItemNumCheck);
    g.ItemNum = g.ItemNumCheck;
  }
  pulseScore(g.Score.get(), changed);
}

template <class G>
void stopClocks(G& g) {
  if (Animator* a = g.CircleAnim.get()) a->setEnabled(false);
  if (RotateTime* r = g.RT1.get()) r->Check = 1;
  if (RotateTime* r = g.RT2.get()) r->Check = 1;
}

template <class G>
void freezeRider(World& w, G& g) {
  if (ControllLast* r = rider(w, g.Last)) setMissionCheck(*r);
}

// The failure panel, with its sounds the first time only.
template <class G>
void fail(World& w, G& g) {
  if (g.falCount == 0) {
    cue(w, g.SC, &SoundController::StopStage);
    cue(w, g.SC, &SoundController::GrindOut);
    cue(w, g.SC, &SoundController::IdleStop);
    cue(w, g.SC, &SoundController::FailStage);
    g.falCount = 1;
  }
  g.Fin = 1;
  show(g.FalPanel, true);
}

// A hazard caught the rider: the run fails at once, without a sound.
template <class G>
void failNow(World& w, G& g) {
  g.Fin = 1;
  show(g.FalPanel, true);
  stopClocks(g);
  freezeRider(w, g);
}

// One step of the countdown below the target. A timer already reading "0" fails the run,
// so failure comes one step after "0" is first shown.
template <class G>
void countdown(World& w, G& g) {
  static constexpr Color kHurryText{0.9f, 0.33f, 0.33f, 0.8f};
  static constexpr Color kHurryRing{0.9f, 0.33f, 0.33f, 0.3f};
  Text* timer = g.Times.get();
  if (timer && timer->text == "0") {
    stopClocks(g);
    fail(w, g);
    freezeRider(w, g);
    return;
  }
  const float left = g.Seconds - g.fakeTime;
  if (timer) timer->text = secondsText(left);
  if (left < 10) {
    if (Animator* a = g.CircleAnim.get()) a->setEnabled(true);
    if (timer) timer->color = kHurryText;
    if (Image* c = g.Circle1.get()) c->color = kHurryRing;
    if (Image* c = g.Circle2.get()) c->color = kHurryRing;
  } else if (Animator* a = g.CircleAnim.get()) {
    a->setEnabled(false);
  }
}

// The step a clear is judged on: the run ends and, with no offer or prompt to show first,
// the success panel shows.
template <class G>
void clearStep(G& g) {
  stopClocks(g);
  g.Fin = 1;
  if (g.BonusNum == 0 && g.RateNum == 0) show(g.SucPanel, true);
  ++g.Yoin;
}

// The clear's cues, interstitial, offer and rating prompt, progress and coins, given once.
// `images` are the offer pictures by bonus number from 1.
template <class G, size_t N>
void rewardClear(World& w, G& g, ObjectHandle* (&images)[N], std::string_view progressKey) {
  cue(w, g.SC, &SoundController::SucStage);
  cue(w, g.SC, &SoundController::StopStage);
  cue(w, g.SC, &SoundController::GrindOut);
  cue(w, g.SC, &SoundController::IdleStop);
  if (g.MissionNum == 1) showInterstitial(g.MI);
  if (g.BonusNum != 0) {
    show(g.BonPanel, true);
    if (g.BonusNum >= 1 && g.BonusNum <= static_cast<int>(N)) show(*images[g.BonusNum - 1], true);
  }
  if (g.RateNum == 1) {
    show(g.RatePanel, true);
    show(g.SucPanel, false);
  }
  payClear(w.store(), progressKey);
  g.SucCount = 1;
}

}  // namespace tv::referee

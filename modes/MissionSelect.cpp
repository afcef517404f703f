/*
 * Opens the mission buttons up to the saved progress and starts a mission, either the current one
 * or one picked from the list. Both ways save PorM first and then share startMission, which asks
 * for the scene and logs the event. The sound controller also carries the `isM` flag, which
 * FixedUpdate uses to start the current mission unasked.
 */
#include "modes/MissionSelect.h"

#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

Animator* animatorOf(World& world, const char* name) {
  GameObject* g = world.find(name);
  return g ? g->getComponent<Animator>() : nullptr;
}

}  // namespace

void MissionSelect::Awake() {
  SC = findSoundController(world());
  MissionHome = animatorOf(world(), "MissionHome");
  MissionSelectA = animatorOf(world(), "MissionSelect");
  NS = world().find("NS");
  // Hidden only after its handle is kept, since ToMission and CloseNS reach the notice through
  // that handle.
  if (GameObject* ns = NS.get()) ns->setActive(false);
  const int now = world().store().getInt(keys::Now);
  // Indexes count from 0, so a progress of 4 shows the five buttons 0 to 4, the last being the
  // current mission.
  for (int b = 0; b < static_cast<int>(MissionButtons.size()); ++b)
    if (GameObject* button = MissionButtons[b].get()) button->setActive(b <= now);
}

void MissionSelect::FixedUpdate() {
  ++count;
  // A few steps in, so the fade into this scene has begun before the next one starts.
  if (count != 20) return;
  SoundController* sc = soundController(world(), SC);
  if (sc && sc->isM == 1) {
    // Cleared before the start, so one request starts one mission, even when ToMission only shows
    // the notice.
    sc->isM = 0;
    ToMission();
  }
}

void MissionSelect::startMission(const std::string& event) {
  Fade::LoadScene(world(), scenes::Mission, scenes::kFadeQuick);
  world().analytics().logEvent(event);
}

void MissionSelect::ToMission() {
  Store& store = world().store();
  const int now = store.getInt(keys::Now);
  if (now == kAllCleared) {
    if (GameObject* ns = NS.get()) ns->setActive(true);
    return;
  }
  cue(world(), SC, &SoundController::Pause);
  cue(world(), SC, &SoundController::StartStage);
  store.setInt(keys::PorM, 0);
  startMission("ToMission" + std::to_string(now));
}

void MissionSelect::ToMissionButton(int i) {
  Store& store = world().store();
  cue(world(), SC, &SoundController::Pause);
  cue(world(), SC, &SoundController::StartStage);
  store.setInt(keys::PorM, 1);
  store.setInt(keys::SNow, i - 1);
  // Button `i` stands for progress `i - 1`. With Now at 4, button 5 is the current mission and
  // puts PorM back to 0, as ToMission does; button 3 is a replay, keeping PorM at 1 with SNow at
  // 2.
  if (i == store.getInt(keys::Now) + 1) store.setInt(keys::PorM, 0);
  // The event's number runs one behind the button's mission; saved reports rely on it.
  startMission("ToMission" + std::to_string(i - 2));
}

// Both flags take the same value, so one panel leaves as the other arrives.
void MissionSelect::slide(bool toList) {
  if (Animator* a = MissionHome.get()) a->SetBool("isEditHomeOut", toList);
  if (Animator* a = MissionSelectA.get()) a->SetBool("isEditBoardIn", toList);
}

void MissionSelect::ToSelect() {
  slide(true);
}
void MissionSelect::GoMissionHome() {
  slide(false);
}

void MissionSelect::CloseNS() {
  if (GameObject* ns = NS.get()) ns->setActive(false);
}

TV_COMPONENT(MissionSelect) {
  t.field("MissionHome", &MissionSelect::MissionHome);
  t.field("MissionSelectA", &MissionSelect::MissionSelectA);
  t.field("SC", &MissionSelect::SC);
  t.field("MissionButtons", &MissionSelect::MissionButtons);
  t.field("NS", &MissionSelect::NS);
  t.field("count", &MissionSelect::count);
  t.method("ToMission", &MissionSelect::ToMission);
  t.method("ToMissionButton", &MissionSelect::ToMissionButton);
  t.method("ToSelect", &MissionSelect::ToSelect);
  t.method("GoMissionHome", &MissionSelect::GoMissionHome);
  t.method("CloseNS", &MissionSelect::CloseNS);
}

}  // namespace tv

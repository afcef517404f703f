/*
 * Paints the stage buttons by saved progress, tints the page background, and turns a tapped stage
 * into saved choices before loading its scene. Awake copies the progress into `now` and colours
 * the buttons from that copy. ToMissionF reads the store again instead, so the gate on starting a
 * stage doesn't depend on the copy.
 */
#include "modes/MissionManager.h"

#include "platform/store/Store.h"
#include "platform/ui/Fade.h"
#include "platform/ui/Image.h"
#include "platform/ui/SnapScrollList.h"
#include "shell/Keys.h"
#include "shell/Scenes.h"
#include "shell/SoundLookup.h"

namespace tv {

namespace {

constexpr Color kCleared{0.9f, 0.9f, 0.9f, 1};
constexpr Color kCurrent{0.5037736f, 1.0f, 0.5814148f, 1};
constexpr Color kLocked{0.37f, 0.37f, 0.37f, 1};
constexpr Color kPageColours[] = {
    {1, 1, 1, 1}, {0.247f, 0.423f, 0.76f, 1}, {0.726f, 0.35f, 0.35f, 1}};

int centred(const Ref<SnapScrollList>& list) {
  return list ? list->currentIndex() : 0;
}

}  // namespace

void MissionManager::Awake() {
  world().log().infof("runner stage list: panel {}", centred(Simple));
  paneln = centred(Simple);
  now = world().store().getInt(keys::Now);
  world().log().infof("runner stage list: Now {}", now);
  colourStages();
}

void MissionManager::colourStages() {
  // Stages count from 1, as the saved progress does. With `now` at 4, S1 to S3 are cleared, S4 is
  // current and S5 onwards are locked; at 0 every button is locked. A button that is missing or
  // has no Image is passed over and the rest are still coloured.
  for (int b = 1; b <= kStages; ++b) {
    std::string name = "S";
    name += std::to_string(b);
    GameObject* g = world().find(name);
    Image* image = g ? g->getComponent<Image>() : nullptr;
    if (!image) continue;
    image->color = b < now ? kCleared : b == now ? kCurrent : kLocked;
  }
}

void MissionManager::PanelChange() {
  paneln = Simple ? Simple->selectedIndex() : 0;
  // An index without a colour leaves the background as it was, though `paneln` has already moved
  // to it.
  if (paneln < 0 || paneln >= static_cast<int>(std::size(kPageColours))) return;
  if (GameObject* g = world().find("BGPanel"))
    if (auto* image = g->getComponent<Image>()) image->color = kPageColours[paneln];
}

void MissionManager::ToMissionF(int f) {
  Store& store = world().store();
  Ref<SoundController> sc;
  // `f` counts from 0 and the progress from 1. With Now at 4, `f` 3 passes (4 < 4 is false) and is
  // saved as Mission 4, while `f` 4 is refused before any key is written.
  if (store.getInt(keys::Now) < f + 1) {
    cue(world(), sc, &SoundController::CloseSomething);
    world().log().info("NotYet");
    return;
  }
  store.setInt(keys::PorM, 1);
  store.setInt(keys::Mission, f + 1);
  cue(world(), sc, &SoundController::Pause);
  cue(world(), sc, &SoundController::StartSomething);
  Fade::LoadScene(world(), scenes::Stage, scenes::kFadeStage);
}

void MissionManager::OnClickHome() {
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeSlow);
}

void MissionManager::ToHome() {
  Ref<SoundController> sc;
  cue(world(), sc, &SoundController::CloseSomething);
  Fade::LoadScene(world(), scenes::Home, scenes::kFadeStage);
}

TV_COMPONENT(MissionManager) {
  t.field("Simple", &MissionManager::Simple);
  t.field("now", &MissionManager::now);
  t.field("paneln", &MissionManager::paneln);
  t.method("OnClickHome", &MissionManager::OnClickHome);
  t.method("ToHome", &MissionManager::ToHome);
  t.method("PanelChange", &MissionManager::PanelChange);
  t.method("ToMissionF", &MissionManager::ToMissionF);
}

}  // namespace tv

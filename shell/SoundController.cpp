/*
 * Turns named game events into actions on audio sources, which are addressed by their position on
 * the object. Awake collects the sources and starts or stops source 0, the music, according to the
 * saved "SE". From then on each named method hands its indices and one action to cue(), which
 * reads "SE" afresh, so a changed setting takes effect at the next cue without any notification.
 * Since a muted controller drops pauses and stops as well as plays, code that turns sound off has
 * to pause the music before it saves the flag.
 */
#include "shell/SoundController.h"

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {

void SoundController::Awake() {
  // A repeated Awake would otherwise append the sources a second time.
  sources.clear();
  // The order returned here is the numbering the cues rely on, so reordering or inserting an audio
  // source on the object changes which sound a cue plays.
  for (AudioSource* s : gameObject().getComponents<AudioSource>()) sources.emplace_back(s);
  // A shortage is only reported: cues to the sources that exist still work, and the others do
  // nothing. Brake, at index 25, needs all 26.
  if (sources.size() < kSourceCount)
    world().log().warning(fmt::format("BGMManager carries {} audio sources, cues expect {}",
                                      sources.size(), kSourceCount));
  Store& store = world().store();
  if (store.getInt(keys::SE) != 0) {
    store.setInt(keys::BGMSintyoku, 0);
    if (AudioSource* s = source(0)) s->Stop();
  } else {
    if (AudioSource* s = source(0)) s->Play();
    store.setInt(keys::BGMSintyoku, 1);
  }
  isM = 0;
}

AudioSource* SoundController::source(int index) const {
  // Both bounds are tested before the cast to size_t, which would turn a negative index into a
  // huge one.
  if (index < 0 || index >= static_cast<int>(sources.size())) return nullptr;
  return sources[static_cast<size_t>(index)].get();
}

// Any nonzero value counts as off, not just 1.
bool SoundController::soundOff() const { return world().store().getInt(keys::SE) != 0; }

void SoundController::cue(std::initializer_list<int> indices, Action action) {
  // Blocks every action, Stop and Pause included.
  if (soundOff()) return;
  for (int i : indices) {
    AudioSource* s = source(i);
    // Skips just this index, so a cue with several sources still reaches the rest.
    if (!s) continue;
    switch (action) {
      case Action::Play: s->Play(); break;
      case Action::Pause: s->Pause(); break;
      case Action::Resume: s->UnPause(); break;
      case Action::Stop: s->Stop(); break;
    }
  }
}

void SoundController::Play() { cue({0}, Action::Play); }
void SoundController::Pause() { cue({0}, Action::Pause); }
// Continues paused music from where it was; unlike Play, it does not start it.
void SoundController::Restart() { cue({0}, Action::Resume); }
void SoundController::OpenSomething() { cue({1}, Action::Play); }
void SoundController::CloseSomething() { cue({2}, Action::Play); }
void SoundController::StartSomething() { cue({3}, Action::Play); }
void SoundController::StartStage() { cue({4}, Action::Play); }
// Covers source 4 from StartStage and sources 19 to 21 from the three Stage cues, so the caller
// need not know which one was started.
void SoundController::StopStage() { cue({4, 19, 20, 21}, Action::Stop); }
void SoundController::PauseStage() { cue({4}, Action::Pause); }
void SoundController::FailStage() { cue({5}, Action::Play); }
void SoundController::SucStage() { cue({6}, Action::Play); }
void SoundController::HitObsta() { cue({7}, Action::Play); }
void SoundController::GetCoin() { cue({8}, Action::Play); }
void SoundController::GetSheild() { cue({9}, Action::Play); }
void SoundController::HitSheild() { cue({10}, Action::Play); }
void SoundController::Jump() { cue({11}, Action::Play); }
// Idle drives two sources at once, and IdleStop must name the same pair or one would go on
// sounding.
void SoundController::Idle() { cue({12, 16}, Action::Play); }
void SoundController::IdleStop() { cue({12, 16}, Action::Pause); }
void SoundController::Land() { cue({13}, Action::Play); }
void SoundController::BigLand() { cue({17}, Action::Play); }
void SoundController::GetSkin() { cue({15}, Action::Play); }
void SoundController::StartButton() { cue({18}, Action::Play); }
// The indices run backwards: Stage1 is 21, Stage2 is 20 and Stage3 is 19.
void SoundController::Stage1() { cue({21}, Action::Play); }
void SoundController::Stage2() { cue({20}, Action::Play); }
void SoundController::Stage3() { cue({19}, Action::Play); }
void SoundController::Neg() { cue({22}, Action::Play); }
void SoundController::GrindIn() { cue({23}, Action::Play); }
// Stops the same source GrindIn plays, so ending a grind cuts its sound short.
void SoundController::GrindOut() { cue({23}, Action::Stop); }
void SoundController::Shooting() { cue({24}, Action::Play); }
void SoundController::Brake() { cue({25}, Action::Play); }

TV_COMPONENT(SoundController) {
  t.field("isM", &SoundController::isM);
  t.method("Play", &SoundController::Play);
  t.method("Pause", &SoundController::Pause);
  t.method("Restart", &SoundController::Restart);
  t.method("OpenSomething", &SoundController::OpenSomething);
  t.method("CloseSomething", &SoundController::CloseSomething);
  t.method("StartSomething", &SoundController::StartSomething);
  t.method("StartStage", &SoundController::StartStage);
  t.method("StopStage", &SoundController::StopStage);
  t.method("PauseStage", &SoundController::PauseStage);
  t.method("FailStage", &SoundController::FailStage);
  t.method("SucStage", &SoundController::SucStage);
  t.method("HitObsta", &SoundController::HitObsta);
  t.method("GetCoin", &SoundController::GetCoin);
  t.method("GetSheild", &SoundController::GetSheild);
  t.method("HitSheild", &SoundController::HitSheild);
  t.method("Jump", &SoundController::Jump);
  t.method("Idle", &SoundController::Idle);
  t.method("IdleStop", &SoundController::IdleStop);
  t.method("Land", &SoundController::Land);
  t.method("BigLand", &SoundController::BigLand);
  t.method("GetSkin", &SoundController::GetSkin);
  t.method("StartButton", &SoundController::StartButton);
  t.method("Stage1", &SoundController::Stage1);
  t.method("Stage2", &SoundController::Stage2);
  t.method("Stage3", &SoundController::Stage3);
  t.method("Neg", &SoundController::Neg);
  t.method("GrindIn", &SoundController::GrindIn);
  t.method("GrindOut", &SoundController::GrindOut);
  t.method("Shooting", &SoundController::Shooting);
  t.method("Brake", &SoundController::Brake);
}

}  // namespace tv

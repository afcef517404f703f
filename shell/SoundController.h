#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"

namespace tv {

// Every sound of the game goes through here, on the kept object "BGMManager". Each cue
// addresses one of the object's audio sources by index and does nothing while the saved
// sound setting "SE" is 1.
class SoundController : public Component {
 public:
  static constexpr int kSourceCount = 26;

  std::vector<Ref<AudioSource>> sources;
  int isM = 0;

  void Awake() override;

  void Play();
  void Pause();
  void Restart();
  void OpenSomething();
  void CloseSomething();
  void StartSomething();
  void StartStage();
  void StopStage();
  void PauseStage();
  void FailStage();
  void SucStage();
  void HitObsta();
  void GetCoin();
  void GetSheild();
  void HitSheild();
  void Jump();
  void Idle();
  void IdleStop();
  void Land();
  void BigLand();
  void GetSkin();
  void StartButton();
  void Stage1();
  void Stage2();
  void Stage3();
  void Neg();
  void GrindIn();
  void GrindOut();
  void Shooting();
  void Brake();

  // The source at `index`, or null when the object carries fewer.
  AudioSource* source(int index) const;

 private:
  bool soundOff() const;
  enum class Action { Play, Pause, Resume, Stop };
  void cue(std::initializer_list<int> indices, Action action);
};

}  // namespace tv

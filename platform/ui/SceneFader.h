#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace tv {

// The scene transition: fades the screen to a colour over an interval, loads the scene,
// and fades back over the same interval. It lives on the kept object "Fader", made on
// the first request (see Fade), and runs on unscaled time so that a paused game can
// leave its scene.
//
// Timing: the fade-out advances from the first frame that begins after the request;
// on the frame its time reaches the interval the screen is fully covered and the scene
// load is asked for (it happens at that frame's end); the fade-in ends one interval
// later. While the screen darkens towards a scene, the first request wins: a second one
// (a double tap, two buttons at once) is refused. Once the new scene is in, a request
// during the fade-in takes over and the screen darkens again from where it is, over the
// new interval.
class SceneFader : public Component {
 public:
  enum class Phase { Idle, FadingOut, FadingIn };

  void Update() override;

  // False (and a logged error) for a scene that does not exist, and false (logged) while
  // another load is on its way; nothing changes then.
  bool fadeToScene(const std::string& scene, float interval, Color color);

  Phase phase() const { return phase_; }
  bool busy() const { return phase_ != Phase::Idle; }
  float alpha() const { return alpha_; }  // cover, 0 clear .. 1 fully covered
  Color color() const { return color_; }
  const std::string& target() const { return target_; }
  float interval() const { return interval_; }

  static std::string SceneFader::*targetField() { return &SceneFader::target_; }
  static float SceneFader::*alphaField() { return &SceneFader::alpha_; }

 private:
  Phase phase_ = Phase::Idle;
  std::string target_;
  float interval_ = 0;
  double elapsed_ = 0;
  float alpha_ = 0;
  Color color_{0, 0, 0, 1};
  double requestedAt_ = -1;  // unscaled time; frames that began later advance the fade
};

}  // namespace tv

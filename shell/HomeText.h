#pragma once

#include "platform/engine/Component.h"

namespace tv {

class Text;

// The home screen's captions in the device language.
class HomeText : public Component {
 public:
  Ref<Text> PlayText, MenuText, StageText, SkinText, ChallengeText;
  Ref<Text> FChallengeText;  // optional

  void Awake() override;
};

}  // namespace tv

#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tv {

// The trick sets: which trick kind each of the six trick buttons of the ride performs.
class SetTrickManage : public Component {
 public:
  ObjectHandle HidePanel;
  int Selected = 0;
  std::vector<Ref<Button>> Buttons;
  std::vector<Ref<Text>> BText;
  int tempa = 0;

  void Awake() override;

  void SelectBase(int i);
  void NewSelect(int i);

  // The label of trick kind 1..8; null for any other value.
  static const char* labelOf(int kind);

 private:
  std::vector<Color> colours_;  // of the slot buttons as the scene made them
};

}  // namespace tv

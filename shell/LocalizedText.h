#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace tv {

// A fixed caption in the device language, set on the Text of its own object at creation.
class LocalizedText : public Component {
 public:
  std::string en;
  std::string ja;
  int jaFontSize = 0;  // 0 keeps the size set in the scene

  void Awake() override;
};

}  // namespace tv

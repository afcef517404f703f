#pragma once

#include "platform/engine/Component.h"

namespace tv {

class Text;

// The wording of a rating prompt, chosen once per scene by the remote "Rate" switch.
class ReviewMessage : public Component {
 public:
  Ref<Text> RText;
  Ref<Text> YText;
  Ref<Text> NText;
  int rc = 0;
  ObjectHandle Deta;  // shown only with the "RATE US" wording

  void Start() override;
};

}  // namespace tv

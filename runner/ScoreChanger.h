#pragma once

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;
class Text;

// Free play's best score and record lines. The saved best follows the rider's best of
// this visit and never goes down; the record "WR" is beaten locally once that best passes it.
class ScoreChanger : public Component {
 public:
  Ref<Text> WR;
  Ref<Text> YS;
  int wrec = 0;
  int bs = 0;
  int cls = 0;
  Ref<ControllLast> cl;

  void FixedUpdate() override;
};

}  // namespace tv

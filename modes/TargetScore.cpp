/*
 * Registers the goal fields by name, so that a layout can set them as data.
 */
#include "modes/TargetScore.h"

namespace tv {

TV_COMPONENT(TargetScore) {
  t.field("Target", &TargetScore::Target);
  t.field("MissionType", &TargetScore::MissionType);
  t.field("Times", &TargetScore::Times);
  t.field("Terms", &TargetScore::Terms);
  t.field("TermsJa", &TargetScore::TermsJa);
}

}  // namespace tv

/*
 * Registers the course's points target as a named field; it has no behaviour.
 */
#include "runner/TargetPoint.h"

namespace tv {

TV_COMPONENT(TargetPoint) {
  t.field("Target", &TargetPoint::Target);
}

}  // namespace tv

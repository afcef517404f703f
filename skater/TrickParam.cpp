/*
 * Registers the trick number as a field of the component.
 */
#include "skater/TrickParam.h"

namespace tv {

TV_COMPONENT(TrickParam) {
  t.field("Tnum", &TrickParam::Tnum);
}

}  // namespace tv

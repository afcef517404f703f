/*
 * Picks one of two wordings by the rate switch: 1 asks a yes-or-no question, 2 asks for a rating
 * and also shows Deta.
 */
#include "liveops/ReviewMessage.h"

#include "liveops/GoogleReview.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {
void setText(Ref<Text>& t, const char* s) {
  if (t) t->text = s;
}
}  // namespace

void ReviewMessage::Start() {
  const int rate = GoogleReview::rateRemote(world());
  // Other values leave rc as it was; unless that is 1, the "RATE US" wording is used.
  if (rate == 1 || rate == 2) rc = rate;
  const bool question = rc == 1;
  setText(RText, question ? "DO YO LIKE\nTARVELLO?" : "RATE US");
  setText(YText, question ? "YES" : "RATE NOW");
  setText(NText, question ? "NO" : "NOT NOW");
  if (GameObject* deta = Deta.get()) deta->setActive(!question);
}

TV_COMPONENT(ReviewMessage) {
  t.field("RText", &ReviewMessage::RText);
  t.field("YText", &ReviewMessage::YText);
  t.field("NText", &ReviewMessage::NText);
  t.field("rc", &ReviewMessage::rc);
  t.field("Deta", &ReviewMessage::Deta);
}

}  // namespace tv

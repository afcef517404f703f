/*
 * Compares the rider's BestScore with two saved numbers at each physics step and writes back
 * whichever it passes. While wrec is 0 the step reloads both from the store, so an empty record
 * keeps being read until a score sets it. After that the fields mirror what was saved, and a label
 * is rewritten when its number goes up.
 */
#include "runner/ScoreChanger.h"

#include <string>

#include "platform/engine/World.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"
#include "skater/ControllLast.h"

namespace tv {

namespace {

constexpr const char* kRider = "FreePlayer(Clone)";

void set(const Ref<Text>& text, const char* label, int value) {
  if (Text* t = text.get()) t->text = label + std::to_string(value);
}

ControllLast* findRider(World& world) {
  GameObject* g = world.find(kRider);
  return g ? g->getComponent<ControllLast>() : nullptr;
}

}  // namespace

void ScoreChanger::FixedUpdate() {
  Store& store = world().store();
  if (wrec == 0) {
    wrec = store.getInt(keys::WR);
    set(WR, "WORLD RECORD:", wrec);
    bs = store.getInt(keys::BEST);
    cl = findRider(world());
    set(YS, "BEST SCORE:", bs);
  }
  if (!cl) cl = findRider(world());  // the rider is replaced after every fall
  if (ControllLast* rider = cl.get()) cls = rider->BestScore;
  if (bs >= cls) return;
  set(YS, "BEST SCORE:", cls);
  store.setInt(keys::BEST, cls);
  // The next rider after a fall starts from nothing: only a higher best may follow.
  bs = cls;
  // With bs 50 and wrec 100, a cls of 70 saves only the best; a later 120 saves both, and raising
  // wrec keeps the event from repeating for the same score.
  if (cls > wrec) {
    store.setInt(keys::WR, cls);
    wrec = cls;
    world().analytics().logEvent("UpdateWR");
    set(WR, "WORLD RECORD:", wrec);
  }
}

TV_COMPONENT(ScoreChanger) {
  t.field("WR", &ScoreChanger::WR);
  t.field("YS", &ScoreChanger::YS);
  t.field("wrec", &ScoreChanger::wrec);
  t.field("bs", &ScoreChanger::bs);
  t.field("cls", &ScoreChanger::cls);
  t.field("cl", &ScoreChanger::cl);
}

}  // namespace tv

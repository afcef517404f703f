#pragma once

// The small free-skate park of the rider tests with the game's own hazard templates, and the
// mode referees the hazards report to.
//
// The mission referee is the real MissionGUI. The battle and survival referees are built
// elsewhere, later; until they are, a stand-in with the fields and the operation the hazards
// use is registered under their names. Either way the tests reach them as the hazards do,
// through the registry.

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Registry.h"
#include "platform/ui/Text.h"
#include "tests/skater/fixtures/RiderScene.h"
#include "world/HazardKit.h"

namespace tv::test {

template <int Kind>
struct RefereeStandIn : Component {
  int Fin = 0;
  bool isStart = false;
  bool isEnd = false;
  int ItemNum = 0;
  float fakeTime = 0;
  float Seconds = 15;
  Ref<Text> Score;
  int failures = 0;
  void FalMissionEx() {
    Fin = 1;
    ++failures;
  }
};

template <int Kind>
void standInFor(const char* type) {
  if (Registry::instance().find(type)) return;
  using S = RefereeStandIn<Kind>;
  Registry::instance().add<S>(type, [](TypeBuilder<S>& t) {
    t.field("Fin", &S::Fin);
    t.field("isStart", &S::isStart);
    t.field("isEnd", &S::isEnd);
    t.field("ItemNum", &S::ItemNum);
    t.field("fakeTime", &S::fakeTime);
    t.field("Seconds", &S::Seconds);
    t.field("Score", &S::Score);
    t.field("failures", &S::failures);
    t.method("FalMissionEx", &S::FalMissionEx);
  });
}

// A referee's int or bool field, read as the hazards read it.
inline int field(Component& c, const char* name) {
  return hazards::readInt(&c, name);
}

class HazardScene : public RiderScene {
 public:
  explicit HazardScene(RiderSetup setup = {}) : RiderScene(setup) {
    // The rider's animators are loaded; from here on the game's templates are made.
    world.content() = Content(TV_CONTENT_DIR);
    standInFor<1>(hazards::kBattle.type);
    standInFor<2>(hazards::kSurvival.type);
    standInFor<3>(hazards::kMission.type);
  }

  // The referee of a mode, on its object, with a score text; started when asked.
  Component& referee(const hazards::RefereeKind& kind, bool started = true) {
    GameObject& score = world.createObject("Score");
    score.addComponent<Text>().fontSize = 195;
    GameObject& o = world.spawn({{"name", kind.object}, {"components", {{{"type", kind.type}}}}});
    Component* c = o.getComponent(kind.type);
    hazards::write(c, "Score", "Score");
    if (started) hazards::write(c, "isStart", true);
    return *c;
  }

  GameObject& make(const std::string& templateName, Vec3 at, Vec3 euler = Vec3(0)) {
    return world.instantiate(templateName, at, math::euler(euler));
  }

  int count(const std::string& name) {
    int n = 0;
    for (GameObject* r : world.roots()) n += r->name() == name && !r->isDestroying();
    return n;
  }

  int events(const std::string& name) {
    int n = 0;
    for (const auto& l : world.log().lines()) n += l.text == "analytics: " + name;
    return n;
  }
};

}  // namespace tv::test

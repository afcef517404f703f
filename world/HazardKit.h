#pragma once

// What the hazards and pickups share: the mode referee they report to, the rider they
// hunt, the nearest tagged object, and making templates by name.

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace tv {

class Collider;
class ControllLast;

namespace hazards {

// A mode referee: the object it sits on and its class. The referees are reached through
// the registry by these names, so a scene without one (or a test park) still runs: reads
// give 0 and reports go nowhere.
struct RefereeKind {
  const char* object;
  const char* type;
};
inline constexpr RefereeKind kMission{"MissionCanvas", "MissionGUI"};
inline constexpr RefereeKind kBattle{"BattleCanvas", "BattleGUI"};
inline constexpr RefereeKind kSurvival{"SurvivalCanvas", "SurvivalGUI"};

// The referee, cached in `ref` and looked up again once it has gone.
Component* referee(World& world, Ref<Component>& ref, const RefereeKind& kind);
// A registered int or bool field of a component; 0 without the component or field.
int readInt(const Component* c, std::string_view field);
float readFloat(const Component* c, std::string_view field);
// The object a reference field names (a referee's text, say), or null.
GameObject* readObject(const Component* c, std::string_view field);
void write(Component* c, std::string_view field, const nlohmann::json& value);
void addInt(Component* c, std::string_view field, int delta);
// Runs a bindable operation without argument.
void call(Component* c, std::string_view method);

// The rider object behind a collider: the collider's own object when it is tagged
// "Player", else the object of its body when that is.
GameObject* riderOf(Collider& collider);
bool isRider(Collider& collider);

// The active object with the tag nearest to `from`; one alone is taken however far; none
// gives null. `eligible` narrows a choice among several.
GameObject* nearestWithTag(World& world, std::string_view tag, const Vec3& from,
                           const std::function<bool(GameObject&)>& eligible = {});

// A template made by name; a missing or broken one writes a debug line and gives null.
GameObject* make(World& world, std::string_view name, const Vec3& at, const Quat& rotation);

}  // namespace hazards
}  // namespace tv

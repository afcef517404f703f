/*
 * Copies the world's state at the time of the call into one JSON object, section by section. The
 * saved keys, events, cues and log lines are flat lists, and dumpObject then walks the object tree
 * from each root. The objects also land in one flat array, so nesting has to be read from their
 * paths.
 */
#include "app/Dump.h"

#include "platform/engine/Codec.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"

namespace tv {

namespace {

using json = nlohmann::json;

void dumpObject(const GameObject& o, json& out) {
  json j;
  j["path"] = o.path();
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  // The flag is read from the root, so a child reports what holds for its whole tree.
  j["keepAlive"] = o.transform().root()->keepAlive();
  j["position"] = Codec<Vec3>::write(o.transform().position());
  j["rotation"] = Codec<Vec3>::write(o.transform().eulerAngles());
  // Made an array at once, because a default json value is null and an object without components
  // would be written as null instead of [].
  json comps = json::array();
  for (const auto& c : o.components()) {
    json cj;
    cj["type"] = c->typeName();
    cj["enabled"] = c->enabled();
    json fields = json::object();
    // Only fields registered with t.field appear here; other members stay out of the dump.
    for (const FieldInfo& f : c->type().fields) fields[f.name] = f.write(*c);
    cj["fields"] = std::move(fields);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  out.push_back(std::move(j));
  // Depth first, parent before children: a root A with children B and C, where B holds D, gives A,
  // B, D, C.
  for (const GameObject* child : o.transform().children()) dumpObject(*child, out);
}

}  // namespace

json makeDump(World& world) {
  json d;
  d["scene"] = world.sceneName();
  d["frames"] = world.time().frameCount;
  d["fixedSteps"] = world.time().fixedStepCount;
  d["time"] = world.time().time;

  json prefs = json::object();
  for (const auto& e : world.store().entries()) {
    // Numbers stay JSON numbers and text stays a string, so a saved 3 and a saved "3" can be told
    // apart.
    if (const int* i = std::get_if<int>(&e.value)) prefs[e.key] = *i;
    else prefs[e.key] = std::get<std::string>(e.value);
  }
  d["prefs"] = std::move(prefs);

  json events = json::array();
  for (const auto& e : world.store().sessionEvents())
    events.push_back({{"name", e.name}, {"frame", e.frame}, {"scene", e.scene}});
  d["analytics"] = std::move(events);

  json cues = json::array();
  for (const auto& c : world.soundCues())
    cues.push_back({{"source", c.source}, {"action", c.action}, {"frame", c.frame}});
  d["sounds"] = std::move(cues);
  d["soundsDropped"] = world.soundCues().dropped();

  json log = json::array();
  for (const auto& l : world.log().lines()) {
    const char* level = l.level == Log::Level::Error     ? "error"
                        : l.level == Log::Level::Warning ? "warning"
                                                         : "info";
    log.push_back({{"frame", l.frame}, {"level", level}, {"text", l.text}});
  }
  d["log"] = std::move(log);

  json objects = json::array();
  for (const GameObject* r : world.roots()) dumpObject(*r, objects);
  d["objects"] = std::move(objects);
  return d;
}

}  // namespace tv

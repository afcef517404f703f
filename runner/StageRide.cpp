/*
 * Gives the stage riders their non-template helpers for remote switches, the stage camera, the
 * saved stage number and offers. Scene objects are looked up by name or handle at each call, and a
 * missing one yields false, null or no action.
 */
#include "runner/StageRide.h"

#include "ads/SPRewa.h"

namespace tv::runner {

bool readRemote(World& world, std::initializer_list<std::pair<const char*, int*>> values) {
  GameObject* g = findInScene(world, "RemoteConfig");
  Component* rc = g ? g->getComponent("RemoteConfig") : nullptr;
  if (!rc) return false;
  // A field the holder lacks leaves its target untouched, so the caller's preset value survives.
  for (const auto& [name, into] : values)
    if (const FieldInfo* f = rc->type().field(name)) *into = f->write(*rc).get<int>();
  return true;
}

Vcamerawork* stageCamera(World& world) {
  GameObject* g = findInScene(world, "StageManager");
  return g ? g->getComponent<Vcamerawork>() : nullptr;
}

int stageNow(World& world) {
  return world.store().getInt(keys::Now);
}

void offer(ObjectHandle& rewa, int kind) {
  if (GameObject* g = rewa.get())
    if (auto* sp = g->getComponent<SPRewa>()) sp->OpenSP(kind);
}

}  // namespace tv::runner

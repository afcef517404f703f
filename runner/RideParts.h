#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "runner/RideKit.h"
#include "runner/SceneLookup.h"

// Small pieces every runner uses on its scene: showing, playing and writing by handle.
namespace tv::runner {

template <typename T>
T* componentOn(World& world, const std::string& name) {
  GameObject* g = findInScene(world, name);
  return g ? g->getComponent<T>() : nullptr;
}

void show(ObjectHandle& object, bool shown);
// Hidden then shown, so an effect starts over.
void restart(ObjectHandle& object);
void play(Ref<ParticleSystem>& system);
void setText(Ref<Text>& text, const std::string& value);
void setText(Ref<Text>& text, const std::string& value, const Color& color);
void setBoth(Ref<Animator>& first, Ref<Animator>& second, int id, bool value);
// A bound operation by name; a missing object, component or operation is logged and skipped.
bool callOn(World& world, ObjectHandle& object, const char* type, const char* method, int arg = 0);
// At touch-down, whether the finger began on a button: such a touch neither steers nor jumps.
void notePointer(World& world, RideKit& kit);

}  // namespace tv::runner

/*
 * Helpers that resolve a handle or reference first and do nothing when it is empty, so runners can
 * call them with unassigned scene fields.
 */
#include "runner/RideParts.h"

#include "platform/ui/UiSystem.h"

namespace tv::runner {

void show(ObjectHandle& object, bool shown) {
  if (GameObject* g = object.get()) g->setActive(shown);
}

void restart(ObjectHandle& object) {
  // Showing alone would change nothing on an object that is already active, so it is hidden first.
  show(object, false);
  show(object, true);
}

void play(Ref<ParticleSystem>& system) {
  if (ParticleSystem* p = system.get()) p->Play();
}

void setText(Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}

void setText(Ref<Text>& text, const std::string& value, const Color& color) {
  if (Text* t = text.get()) {
    t->text = value;
    t->color = color;
  }
}

void setBoth(Ref<Animator>& first, Ref<Animator>& second, int id, bool value) {
  if (Animator* a = first.get()) a->SetBool(id, value);
  if (Animator* a = second.get()) a->SetBool(id, value);
}

bool callOn(World& world, ObjectHandle& object, const char* type, const char* method, int arg) {
  GameObject* g = object.get();
  Component* c = g ? g->getComponent(type) : nullptr;
  const MethodInfo* op = c ? c->type().method(method) : nullptr;
  // Covers a missing object, component or method alike, since each lookup passes null on to the
  // next.
  if (!op) {
    world.log().infof("runner: no {} to {}; skipped", type, method);
    return false;
  }
  op->call(*c, arg);
  return true;
}

void notePointer(World& world, RideKit& kit) {
  // The flag changes only on a press, so a finger sliding off a button still counts as on it. Call
  // this before steerLanes, or the press frame is judged by the previous touch.
  if (!world.input().pointerPressedThisFrame) return;
  const UiSystem* ui = world.findSystem<UiSystem>();
  kit.pointerOnUi = ui && ui->pointerOverUi();
}

}  // namespace tv::runner

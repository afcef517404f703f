/*
 * Links hazards to a referee by names alone: referee finds the component, and the helpers reach
 * its fields and methods through its registered type, with JSON carrying the values. A null
 * component or unknown name reads as 0 or null and makes writes and calls do nothing, so a referee
 * result can be passed straight on. Standard exceptions while setting a field or making a template
 * end as a logged warning.
 */
#include "world/HazardKit.h"

#include <exception>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace tv::hazards {

Component* referee(World& world, Ref<Component>& ref, const RefereeKind& kind) {
  // A failed search leaves ref empty, so the next call searches again.
  if (!ref)
    if (GameObject* g = world.find(kind.object)) ref = g->getComponent(kind.type);
  return ref.get();
}

namespace {

// Gives JSON null for a missing component or field, which fails the readers' type checks and leads
// to their defaults.
nlohmann::json fieldValue(const Component* c, std::string_view field) {
  if (!c) return nullptr;
  const FieldInfo* f = c->type().field(field);
  return f ? f->write(*c) : nlohmann::json();
}

}  // namespace

int readInt(const Component* c, std::string_view field) {
  const nlohmann::json v = fieldValue(c, field);
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  // A fractional number is cut towards zero: 2.9 reads as 2.
  return v.is_number() ? v.get<int>() : 0;
}

float readFloat(const Component* c, std::string_view field) {
  const nlohmann::json v = fieldValue(c, field);
  return v.is_number() ? v.get<float>() : 0.0f;
}

GameObject* readObject(const Component* c, std::string_view field) {
  const nlohmann::json v = fieldValue(c, field);
  // Relies on a reference field being written out as a string that the world can look up.
  return v.is_string() ? c->world().find(v.get<std::string>()) : nullptr;
}

void write(Component* c, std::string_view field, const nlohmann::json& value) {
  if (!c) return;
  const FieldInfo* f = c->type().field(field);
  if (!f) return;
  World& w = c->world();
  LoadContext ctx(w, "<hazard report>");
  ctx.setResolver([&w](std::string_view path) { return w.find(path); });
  try {
    std::string pointer = "/";
    pointer += field;
    // Sets the field the way loading does: the reader takes the JSON value, with "/isEnd" as the
    // pointer for isEnd, and resolveAll then settles references the reader left open.
    f->read(*c, value, ctx, pointer);
    ctx.resolveAll();
  } catch (const std::exception& e) {
    w.log().warningf("hazards: cannot set {}.{}: {}", c->typeName(), field, e.what());
  }
}

void addInt(Component* c, std::string_view field, int delta) {
  // A read followed by a write: 4 plus 1 is stored as 5. For an unknown field the read gives 0 and
  // the write is dropped.
  write(c, field, readInt(c, field) + delta);
}

void call(Component* c, std::string_view method) {
  if (!c) return;
  if (const MethodInfo* m = c->type().method(method)) m->call(*c, 0);
}

GameObject* riderOf(Collider& collider) {
  if (collider.gameObject().compareTag("Player")) return &collider.gameObject();
  Rigidbody* body = collider.attachedRigidbody();
  if (body && body->gameObject().compareTag("Player")) return &body->gameObject();
  return nullptr;
}

bool isRider(Collider& collider) {
  return riderOf(collider) != nullptr;
}

GameObject* nearestWithTag(World& world, std::string_view tag, const Vec3& from,
                           const std::function<bool(GameObject&)>& eligible) {
  const std::vector<GameObject*> all = world.findAllWithTag(tag);
  // Returns before eligible is asked, so the filter cannot reject a lone object; with several and
  // none eligible the result is null.
  if (all.size() == 1) return all.front();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* o : all) {
    if (eligible && !eligible(*o)) continue;
    const float d = glm::distance(o->transform().position(), from);
    if (d < bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

GameObject* make(World& world, std::string_view name, const Vec3& at, const Quat& rotation) {
  try {
    return &world.instantiate(name, at, rotation);
  } catch (const std::exception& e) {
    world.log().warningf("hazards: cannot make '{}': {}", name, e.what());
    return nullptr;
  }
}

}  // namespace tv::hazards

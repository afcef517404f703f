/*
 * Reads JSON values into typed fields with strict checks, and writes object references and
 * bindings back out. A failed check throws a ContentError built from the file, the JSON pointer
 * and what was expected, so code after a fail call can rely on the check. References take two
 * passes: reading queues a path through defer, and resolveAll later looks it up and runs the
 * stored assignment. Fields awaiting a reference must therefore keep their address until
 * resolveAll has run.
 */
#include "platform/engine/Codec.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

// Keeps error messages short: strings are cut after 40 bytes, arrays are given by length and
// objects without their contents.
std::string describeJson(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case json::value_t::string: {
      std::string s = j.get<std::string>();
      if (s.size() > 40) s = s.substr(0, 40) + "...";
      return "the string \"" + s + "\"";
    }
    case json::value_t::array:
      return "an array of " + std::to_string(j.size());
    case json::value_t::object:
      return "an object";
    default:
      return j.dump();
  }
}

void LoadContext::fail(const std::string& pointer, const std::string& expected) const {
  failAt(prefix_ + pointer, expected);
}

void LoadContext::failAt(const std::string& pointer, const std::string& expected) const {
  throw ContentError(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": expected " + expected);
}

void LoadContext::fail(const std::string& pointer, const std::string& expected,
                       const json& got) const {
  fail(pointer, expected + ", got " + describeJson(got));
}

void LoadContext::defer(std::string pointer, std::string path,
                        std::function<void(GameObject*)> assign) {
  // The prefix is joined now because it may have been changed or cleared by the time the path is
  // resolved.
  pending_.push_back({prefix_ + pointer, std::move(path), std::move(assign)});
}

void LoadContext::resolveAll() {
  // The list is taken out first, so an assignment that defers again appends to a fresh list
  // instead of invalidating this loop. Such an entry waits for another resolveAll.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    GameObject* o = resolver_ ? resolver_(p.path) : nullptr;
    // The stored pointer already carries its prefix, hence failAt and not fail. With no resolver
    // set, any pending path ends here.
    if (!o) failAt(p.pointer, "the path of an object in this file, not '" + p.path + "'");
    p.assign(o);
  }
}

void Codec<int>::read(const json& j, int& v, LoadContext& ctx, const std::string& p) {
  if (j.is_boolean()) {
    v = j.get<bool>() ? 1 : 0;  // flags are ints; true/false read naturally
    return;
  }
  // A number written with a fraction is refused even when whole, so 3.0 fails where 3 passes.
  if (!j.is_number_integer()) ctx.fail(p, "an integer", j);
  // Above 2^63 the library keeps an unsigned value that would wrap if read as signed.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT_MAX))
    ctx.fail(p, "an integer that fits in 32 bits", j);
  const auto wide = j.get<int64_t>();
  // The signed read is safe to compare here, since large unsigned values were refused above; this
  // catches the negative end, such as -2147483649.
  if (wide < INT_MIN || wide > INT_MAX) ctx.fail(p, "an integer that fits in 32 bits", j);
  v = static_cast<int>(wide);
}

float readFloat(const json& j, LoadContext& ctx, const std::string& p) {
  if (!j.is_number()) ctx.fail(p, "a number", j);
  const double d = j.get<double>();
  // Tested on the double before narrowing, as 1e39 fits a double but not a float. The negated form
  // also refuses NaN, for which any comparison is false.
  if (!(std::abs(d) <= static_cast<double>(FLT_MAX)))
    ctx.fail(p, "a number within the range of a float", j);
  return static_cast<float>(d);
}

// Needs room for n consecutive floats at out. The length must match exactly, and a bad element is
// reported by its own index, such as "/1" for the second.
void readFloats(const json& j, float* out, int n, LoadContext& ctx, const std::string& p) {
  if (!j.is_array() || static_cast<int>(j.size()) != n)
    ctx.fail(p, "an array of " + std::to_string(n) + " numbers", j);
  for (int i = 0; i < n; ++i) out[i] = readFloat(j[i], ctx, p + "/" + std::to_string(i));
}

void Codec<Color>::read(const json& j, Color& v, LoadContext& ctx, const std::string& p) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Turns two hex digits into 0..1: in "#ff8000", offset 3 reads "80", which is 128 / 255, about
    // 0.502. Digits are checked first because stoi would accept a sign and would throw its own
    // exception type on other text.
    auto hex = [&](size_t at) -> float {
      const std::string part = s.substr(at, 2);
      if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        ctx.fail(p, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
      return static_cast<float>(std::stoi(part, nullptr, 16)) / 255.0f;
    };
    // The length is settled first, so s[0] and the two-digit slices below stay inside the string,
    // even for an empty one.
    if (s.size() != 7 && s.size() != 9) ctx.fail(p, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    if (s[0] != '#') ctx.fail(p, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ctx.fail(p, "a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\"", j);
  // Alpha starts at 1, so an array of three numbers gives an opaque colour.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) c[i] = readFloat(j[i], ctx, p + "/" + std::to_string(i));
  v = {c[0], c[1], c[2], c[3]};
}

// Writes the object's path as it is now; a handle that no longer resolves becomes null.
json Codec<ObjectHandle>::write(const ObjectHandle& v) {
  GameObject* o = v.get();
  return o ? json(o->path()) : json();
}

void Codec<Binding>::read(const json& j, Binding& v, LoadContext& ctx, const std::string& p) {
  if (!j.is_object()) ctx.fail(p, "a binding {\"target\", \"component\", \"method\", \"arg\"}", j);
  // Unknown keys are refused before missing ones, so a misspelt "metod" is reported itself rather
  // than as an absent "method".
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
        it.key() != "arg")
      ctx.fail(p + "/" + it.key(), "one of target, component, method, arg");
  for (const char* key : {"target", "component", "method"})
    if (!j.contains(key) || !j[key].is_string())
      ctx.fail(p + "/" + key, "a string", j.contains(key) ? j[key] : json());
  v.targetPath = j["target"].get<std::string>();
  v.component = j["component"].get<std::string>();
  v.method = j["method"].get<std::string>();
  // Component and method names are checked against the registry here, so a wrong name stops the
  // load instead of surfacing at the first click.
  const ComponentType* type = Registry::instance().find(v.component);
  if (!type) ctx.fail(p + "/component", "a known component type, not '" + v.component + "'");
  if (!type->method(v.method))
    ctx.fail(p + "/method", "an operation of " + v.component + ", not '" + v.method + "'");
  if (j.contains("arg")) {
    int arg = 0;
    Codec<int>::read(j["arg"], arg, ctx, p + "/arg");
    v.arg = arg;
  }
  // The lambda holds v and ctx by reference, so both must outlive resolveAll and v must not move.
  // The pointer is copied because the caller's string may be gone by then.
  ctx.defer(p + "/target", v.targetPath, [&v, &ctx, p](GameObject* o) {
    if (!o->getComponent(v.component))
      ctx.fail(p + "/target",
               "an object with a " + v.component + ", but '" + o->path() + "' has none");
    v.target = o;
  });
}

// Writes the target path as it was read, not the object's present path, and leaves out "arg" when
// the binding has none.
json Codec<Binding>::write(const Binding& v) {
  json j = {{"target", v.targetPath}, {"component", v.component}, {"method", v.method}};
  if (v.arg) j["arg"] = *v.arg;
  return j;
}

// The component is found by name on each call, so one removed since the load is noticed here. A
// target that no longer resolves returns false without a log line, as the log is reached through
// the object.
bool Binding::invoke(int value) const {
  GameObject* o = target.get();
  if (!o) return false;
  Component* c = o->getComponent(component);
  const MethodInfo* m = c ? c->type().method(method) : nullptr;
  if (!m) {
    o->world().log().warning(
        fmt::format("binding {}.{} on '{}' has nothing to call", component, method, o->path()));
    return false;
  }
  // The binding's own argument wins: with arg 3, invoke(7) passes 3; without one it passes 7.
  m->call(*c, arg.value_or(value));
  return true;
}

}  // namespace tv

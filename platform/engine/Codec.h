#pragma once

// How field values travel between content JSON, live components and the dump.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Binding.h"
#include "platform/engine/CodecFwd.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Math.h"

namespace tv {

using json = nlohmann::json;
class World;

// State of one content document being turned into objects: where errors point and
// the references to resolve once every object of the document exists.
class LoadContext {
 public:
  LoadContext(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  World& world() const { return world_; }
  const std::string& file() const { return file_; }
  [[noreturn]] void fail(const std::string& pointer, const std::string& expected) const;
  [[noreturn]] void fail(const std::string& pointer, const std::string& expected,
                         const json& got) const;

  // Pointers given to fail and defer are taken after this prefix. A builder sets it while
  // it reads one component, so that the pointer of each field stays a short string.
  void setPointerPrefix(const std::string& prefix) { prefix_ = prefix; }
  void clearPointerPrefix() { prefix_.clear(); }

  // Paths are resolved against the document's own objects once they all exist.
  void defer(std::string pointer, std::string path, std::function<void(GameObject*)> assign);
  void setResolver(std::function<GameObject*(std::string_view)> resolver) {
    resolver_ = std::move(resolver);
  }
  void resolveAll();

 private:
  struct Pending {
    std::string pointer;
    std::string path;
    std::function<void(GameObject*)> assign;
  };
  [[noreturn]] void failAt(const std::string& fullPointer, const std::string& expected) const;
  World& world_;
  std::string file_;
  std::string prefix_;
  std::function<GameObject*(std::string_view)> resolver_;
  std::vector<Pending> pending_;
};

std::string describeJson(const json& j);

template <typename T, typename Enable>
struct Codec;

template <>
struct Codec<bool> {
  static void read(const json& j, bool& v, LoadContext& ctx, const std::string& p) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer())
      v = j.get<int64_t>() != 0;
    else
      ctx.fail(p, "a boolean", j);
  }
  static json write(const bool& v) { return v; }
};

template <>
struct Codec<int> {
  static void read(const json& j, int& v, LoadContext& ctx, const std::string& p);
  static json write(const int& v) { return v; }
};

// A number that fits a float; converting a larger one is undefined.
float readFloat(const json& j, LoadContext& ctx, const std::string& p);

template <>
struct Codec<float> {
  static void read(const json& j, float& v, LoadContext& ctx, const std::string& p) {
    v = readFloat(j, ctx, p);
  }
  static json write(const float& v) { return v; }
};

template <>
struct Codec<double> {
  static void read(const json& j, double& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_number()) ctx.fail(p, "a number", j);
    v = j.get<double>();
  }
  static json write(const double& v) { return v; }
};

template <>
struct Codec<std::string> {
  static void read(const json& j, std::string& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_string()) ctx.fail(p, "a string", j);
    v = j.get<std::string>();
  }
  static json write(const std::string& v) { return v; }
};

template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const json& j, E& v, LoadContext& ctx, const std::string& p) {
    int i = 0;
    Codec<int>::read(j, i, ctx, p);
    v = static_cast<E>(i);
  }
  static json write(const E& v) { return static_cast<int>(v); }
};

void readFloats(const json& j, float* out, int n, LoadContext& ctx, const std::string& p);

template <>
struct Codec<Vec2> {
  static void read(const json& j, Vec2& v, LoadContext& ctx, const std::string& p) {
    readFloats(j, &v.x, 2, ctx, p);
  }
  static json write(const Vec2& v) { return json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static void read(const json& j, Vec3& v, LoadContext& ctx, const std::string& p) {
    readFloats(j, &v.x, 3, ctx, p);
  }
  static json write(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Vec4> {
  static void read(const json& j, Vec4& v, LoadContext& ctx, const std::string& p) {
    readFloats(j, &v.x, 4, ctx, p);
  }
  static json write(const Vec4& v) { return json::array({v.x, v.y, v.z, v.w}); }
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
  static void read(const json& j, Color& v, LoadContext& ctx, const std::string& p);
  static json write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quat> {
  static void read(const json& j, Quat& v, LoadContext& ctx, const std::string& p) {
    Vec3 e{0};
    readFloats(j, &e.x, 3, ctx, p);
    v = math::euler(e);
  }
  static json write(const Quat& v) { return Codec<Vec3>::write(math::eulerAngles(v)); }
};

// Object references are paths of names ("Canvas/Panel/Score"), or null.
template <>
struct Codec<ObjectHandle> {
  static void read(const json& j, ObjectHandle& v, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.fail(p, "an object path (string) or null", j);
    ctx.defer(p, j.get<std::string>(), [&v](GameObject* o) { v = o; });
  }
  static json write(const ObjectHandle& v);
};

template <typename T>
struct Codec<Ref<T>> {
  static void read(const json& j, Ref<T>& v, LoadContext& ctx, const std::string& p) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) ctx.fail(p, "an object path (string) or null", j);
    ctx.defer(p, j.get<std::string>(), [&v, &ctx, p](GameObject* o) {
      T* c = o->getComponent<T>();
      if (!c)
        ctx.fail(p,
                 "an object with the component this field needs, but '" + o->path() + "' has none");
      v = c;
    });
  }
  static json write(const Ref<T>& v) {
    return Codec<ObjectHandle>::write(ObjectHandle(v.object()));
  }
};

template <typename T>
struct Codec<std::vector<T>> {
  static void read(const json& j, std::vector<T>& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_array()) ctx.fail(p, "an array", j);
    // Sized before reading so that deferred references keep valid element addresses.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      Codec<T>::read(j[i], v[i], ctx, p + "/" + std::to_string(i));
  }
  static json write(const std::vector<T>& v) {
    json a = json::array();
    for (const auto& e : v) a.push_back(Codec<T>::write(e));
    return a;
  }
};

// {"target": "MissionCanvas", "component": "MissionGUI", "method": "StartMission", "arg": 3}
template <>
struct Codec<Binding> {
  static void read(const json& j, Binding& v, LoadContext& ctx, const std::string& p);
  static json write(const Binding& v);
};

}  // namespace tv

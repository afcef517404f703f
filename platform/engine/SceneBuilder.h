#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace tv {

using json = nlohmann::json;
class GameObject;
class LoadContext;
class World;

// Turns scene and template documents into objects. All objects of one document exist
// and every reference in it is resolved before the first Awake runs.
//
// An object: {"name", "tag", "layer", "active", "keepAlive", "position", "rotation" (Euler
// degrees), "scale", "components": [{"type": "X", "enabled": true, <fields>}], "children"}.
// Or a template instance: {"template": "FreePlayer", <name, tag, active, transform>,
// "overrides": [{"path": "Body/Head", "active": false, "components": [...]}]}.
// Keys starting with "//" are comments.
class SceneBuilder {
 public:
  // Deep enough for any real rig; a template that includes itself stops here.
  static constexpr int kMaxNesting = 64;

  explicit SceneBuilder(World& world) : world_(world) {}

  void buildScene(const json& doc, const std::string& file);
  GameObject& instantiate(std::string_view templateName, const Vec3* position, const Quat* rotation,
                          GameObject* parent);
  GameObject& spawn(const json& description, const std::string& origin);

 private:
  friend class StagedInstance;

  GameObject& buildObject(const json& desc, GameObject* parent, LoadContext& ctx,
                          const std::string& pointer, int depth);
  GameObject& buildTemplate(std::string_view name, GameObject* parent, LoadContext& outer,
                            const std::string& pointer, int depth);
  // One object of a plain description, without its children.
  GameObject& buildOne(const json& desc, GameObject* parent, LoadContext& ctx,
                       const std::string& pointer);
  void checkInstanceKeys(const json& desc, LoadContext& ctx, const std::string& pointer);
  // A template instance's own values and overrides, over the template built as `o`.
  void applyInstance(GameObject& o, const json& desc, LoadContext& ctx, const std::string& pointer);
  void applyCommon(GameObject& o, const json& desc, LoadContext& ctx, const std::string& pointer);
  void applyComponents(GameObject& o, const json& list, LoadContext& ctx,
                       const std::string& pointer, bool mayMerge);
  void discard();
  // While held, nothing built wakes (the staged build's root is made inactive first).
  void holdWakes();
  void releaseWakes();

  World& world_;
  std::vector<ObjectHandle> created_;
};

}  // namespace tv

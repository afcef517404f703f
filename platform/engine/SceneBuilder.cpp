/*
 * Turns JSON descriptions into live objects, for whole scenes, single templates and spawned
 * descriptions. Each entry point opens a batch in the world, builds the tree through buildObject,
 * resolves references, and only then lets the objects wake. buildObject and buildTemplate call
 * each other, so templates may contain instances of other templates. Every object made is noted in
 * created_, so that an error thrown half-way lets discard mark them for destruction before the
 * exception goes on to the caller.
 */
#include "platform/engine/SceneBuilder.h"

#include <algorithm>
#include <set>

#include "platform/engine/Codec.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

namespace {

constexpr int kMaxDepth = SceneBuilder::kMaxNesting;

bool isComment(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

using KeyList = std::initializer_list<std::string_view>;

// An unknown key stops the load, so a misspelt "postion" is reported with its pointer and the
// accepted keys instead of being silently ignored. Keys that start with "//" are let through as
// notes.
void checkKeys(const json& desc, KeyList allowed, LoadContext& ctx, const std::string& pointer) {
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    const std::string& key = it.key();
    if (isComment(key) || std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    // Listed as a set would, in order.
    std::set<std::string_view> sorted(allowed.begin(), allowed.end());
    std::string list;
    for (const auto& a : sorted) list += (list.empty() ? "" : ", ") + std::string(a);
    ctx.fail(pointer + "/" + key, "one of the keys " + list + ", not '" + key + "'");
  }
}

// Reads within take their pointers after a prefix; the builder's own messages do not.
class PointerScope {
 public:
  PointerScope(LoadContext& ctx, const std::string& prefix) : ctx_(ctx) {
    ctx_.setPointerPrefix(prefix);
  }
  // Runs on exceptions too. Scopes here do not overlap: the one in applyCommon ends before
  // applyComponents opens its own for each component.
  ~PointerScope() { ctx_.clearPointerPrefix(); }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  LoadContext& ctx_;
};

// An empty path or "." means the root itself. A null result means nothing was found, and
// applyInstance reports it.
GameObject* findPath(GameObject& root, std::string_view path) {
  if (path.empty() || path == ".") return &root;
  return root.transform().find(path);
}

}  // namespace

// Touches only what the description names. That is why it serves new objects, template instances
// and overrides alike: keys left out keep the value the object already has.
void SceneBuilder::applyCommon(GameObject& o, const json& desc, LoadContext& ctx,
                               const std::string& p) {
  // Pointers of the reads below are short and taken after `p`: most stay in place.
  PointerScope scope(ctx, p);
  auto at = [&desc](const char* key) -> const json* {
    auto it = desc.find(key);
    return it == desc.end() ? nullptr : &*it;
  };
  if (const json* j = at("name")) {
    std::string name;
    Codec<std::string>::read(*j, name, ctx, "/name");
    o.setName(std::move(name));
  }
  if (const json* j = at("tag")) {
    std::string tag;
    Codec<std::string>::read(*j, tag, ctx, "/tag");
    o.setTag(std::move(tag));
  }
  if (const json* j = at("layer")) {
    int layer = 0;
    Codec<int>::read(*j, layer, ctx, "/layer");
    o.setLayer(layer);
  }
  Transform& t = o.transform();
  if (const json* j = at("position")) {
    Vec3 v{0};
    Codec<Vec3>::read(*j, v, ctx, "/position");
    t.setLocalPosition(v);
  }
  if (const json* j = at("rotation")) {
    Quat q;
    Codec<Quat>::read(*j, q, ctx, "/rotation");
    t.setLocalRotation(q);
  }
  if (const json* j = at("scale")) {
    Vec3 v{1};
    Codec<Vec3>::read(*j, v, ctx, "/scale");
    t.setLocalScale(v);
  }
  if (const json* j = at("keepAlive")) {
    bool keep = false;
    Codec<bool>::read(*j, keep, ctx, "/keepAlive");
    // Only true has an effect: an instance with "keepAlive": false does not undo a true set by its
    // template.
    if (keep) world_.dontDestroyOnLoad(o);
  }
  if (const json* j = at("active")) {
    bool active = true;
    Codec<bool>::read(*j, active, ctx, "/active");
    o.setActive(active);
  }
}

// With mayMerge false, as for new objects, each entry adds a component, so two entries of one type
// make two. With it true, as for overrides, an entry first looks for a component of that type on
// the object and changes only the fields it lists, adding a new one when there is none.
void SceneBuilder::applyComponents(GameObject& o, const json& list, LoadContext& ctx,
                                   const std::string& p, bool mayMerge) {
  if (!list.is_array()) ctx.fail(p, "an array of components", list);
  for (size_t i = 0; i < list.size(); ++i) {
    const json& cj = list[i];
    const std::string cp = p + "/" + std::to_string(i);
    if (!cj.is_object()) ctx.fail(cp, "a component object", cj);
    if (!cj.contains("type") || !cj["type"].is_string())
      ctx.fail(cp + "/type", "the component's type name (string)",
               cj.contains("type") ? cj["type"] : json());
    const std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = Registry::instance().find(typeName);
    // The lines after each check use the checked value straight away, so they depend on fail
    // throwing rather than returning.
    if (!type) ctx.fail(cp + "/type", "a known component type, not '" + typeName + "'");
    Component* c = mayMerge ? o.getComponent(typeName) : nullptr;
    if (!c) {
      // Tested only when a component has to be made, so an override may still change an existing
      // component whose type content cannot create.
      if (!type->create) ctx.fail(cp + "/type", "a component type that content can create");
      c = &o.addComponent(type->create());
    }
    PointerScope scope(ctx, cp);
    // nlohmann::json keeps object keys sorted, so fields are read in key order, not in the order
    // the document lists them.
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type" || isComment(key)) continue;
      // Handled before the field look-up, because it belongs to the component itself and not to
      // the fields its type declares.
      if (key == "enabled") {
        bool e = true;
        Codec<bool>::read(it.value(), e, ctx, "/enabled");
        c->setEnabled(e);
        continue;
      }
      const FieldInfo* f = type->field(key);
      if (!f) {
        std::string names;
        for (const auto& fi : type->fields) names += (names.empty() ? "" : ", ") + fi.name;
        ctx.fail("/" + key, "a field of " + typeName +
                                (names.empty() ? " (it has none)" : " (" + names + ")") +
                                ", not '" + key + "'");
      }
      f->read(*c, it.value(), ctx, "/" + key);
    }
  }
}

// The template is read with a LoadContext of its own, so errors inside it name the template's file
// and pointers start at its top. The outer context only reports a bad template name, at the place
// that asked for it.
GameObject& SceneBuilder::buildTemplate(std::string_view name, GameObject* parent,
                                        LoadContext& outer, const std::string& pointer, int depth) {
  Content& content = world_.content();
  if (!Content::validName(name) || !content.exists("templates", name))
    outer.fail(pointer + "/template", "the name of a template in " + content.root() +
                                          "/templates, not '" + std::string(name) + "'");
  const json& doc = content.templateDoc(name);
  LoadContext ctx(world_, content.pathOf("templates", name));
  if (!doc.is_object()) ctx.fail("", "an object description", doc);
  // Counting a template as a level makes one that contains itself run into the depth limit instead
  // of recursing without end.
  GameObject& root = buildObject(doc, parent, ctx, "", depth + 1);
  // Paths in a template start from its own root, which exists only now that the tree is built.
  ctx.setResolver([&root](std::string_view path) { return findPath(root, path); });
  ctx.resolveAll();
  return root;
}

// Handles both forms of description: one with "template" is an instance, made by buildTemplate and
// then adjusted, and one without is built here with its children. The depth grows for children and
// for templates alike.
GameObject& SceneBuilder::buildObject(const json& desc, GameObject* parent, LoadContext& ctx,
                                      const std::string& p, int depth) {
  if (depth > kMaxDepth) ctx.fail(p, "objects nested less than 64 deep (a template loop?)");
  if (!desc.is_object()) ctx.fail(p, "an object description", desc);
  if (desc.contains("template")) {
    // Must come first: it proves "template" is a string before get reads it as one.
    checkInstanceKeys(desc, ctx, p);
    GameObject& o = buildTemplate(desc["template"].get<std::string>(), parent, ctx, p, depth);
    applyInstance(o, desc, ctx, p);
    return o;
  }
  GameObject& o = buildOne(desc, parent, ctx, p);
  if (desc.contains("children")) {
    const json& kids = desc["children"];
    if (!kids.is_array()) ctx.fail(p + "/children", "an array of objects", kids);
    for (size_t i = 0; i < kids.size(); ++i)
      buildObject(kids[i], &o, ctx, p + "/children/" + std::to_string(i), depth + 1);
  }
  return o;
}

GameObject& SceneBuilder::buildOne(const json& desc, GameObject* parent, LoadContext& ctx,
                                   const std::string& p) {
  checkKeys(desc,
            {"name", "tag", "layer", "active", "keepAlive", "position", "rotation", "scale",
             "components", "children"},
            ctx, p);
  GameObject& o = world_.createObject("GameObject", parent);
  // Noted before anything below can fail, so that discard also finds an object whose own
  // description is faulty.
  created_.push_back(o.handle());
  applyCommon(o, desc, ctx, p);
  if (desc.contains("components"))
    applyComponents(o, desc["components"], ctx, p + "/components", false);
  return o;
}

// "components" and "children" are not accepted on an instance; changes to the template's
// components go through "overrides".
void SceneBuilder::checkInstanceKeys(const json& desc, LoadContext& ctx, const std::string& p) {
  checkKeys(desc,
            {"template", "name", "tag", "layer", "active", "keepAlive", "position", "rotation",
             "scale", "overrides"},
            ctx, p);
  if (!desc["template"].is_string()) ctx.fail(p + "/template", "a template name", desc["template"]);
}

// Runs after the template is complete, so the instance's values replace the template's. Overrides
// follow in list order, so for the same field of the same object the last one wins.
void SceneBuilder::applyInstance(GameObject& o, const json& desc, LoadContext& ctx,
                                 const std::string& p) {
  applyCommon(o, desc, ctx, p);
  if (!desc.contains("overrides")) return;
  const json& list = desc["overrides"];
  if (!list.is_array()) ctx.fail(p + "/overrides", "an array of overrides", list);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string op = p + "/overrides/" + std::to_string(i);
    const json& ov = list[i];
    if (!ov.is_object()) ctx.fail(op, "an override object", ov);
    checkKeys(
        ov,
        {"path", "name", "tag", "layer", "active", "position", "rotation", "scale", "components"},
        ctx, op);
    // Left empty when the override has no "path", which makes it apply to the instance's root.
    std::string path;
    if (ov.contains("path")) Codec<std::string>::read(ov["path"], path, ctx, op + "/path");
    GameObject* target = findPath(o, path);
    if (!target) ctx.fail(op + "/path", "a path inside the template, not '" + path + "'");
    applyCommon(*target, ov, ctx, op);
    if (ov.contains("components"))
      applyComponents(*target, ov["components"], ctx, op + "/components", true);
  }
}

// Goes through handles because an object may already be gone by now; those read null and are
// skipped.
void SceneBuilder::discard() {
  // A document that failed half-way leaves nothing behind.
  for (const ObjectHandle& h : created_)
    if (GameObject* g = h.get()) world_.markDestroying(*g);
  created_.clear();
}

void SceneBuilder::holdWakes() {
  world_.beginBatch();
}

// Lowers the count only; unlike endBatch, it is given no object whose tree should wake.
void SceneBuilder::releaseWakes() {
  --world_.batchDepth_;
}

// Builds all roots in one batch, resolves references across them, then wakes them in document
// order. "settings" is only checked to be an object here.
void SceneBuilder::buildScene(const json& doc, const std::string& file) {
  LoadContext ctx(world_, file);
  if (!doc.is_object()) ctx.fail("", "a scene object with \"objects\"", doc);
  checkKeys(doc, {"settings", "objects"}, ctx, "");
  if (doc.contains("settings") && !doc["settings"].is_object())
    ctx.fail("/settings", "an object", doc["settings"]);
  // Both sides are references: a temporary on one side would copy the whole list.
  static const json kNoObjects = json::array();
  const json& objects = doc.contains("objects") ? doc["objects"] : kNoObjects;
  if (!objects.is_array()) ctx.fail("/objects", "an array of objects", objects);
  std::vector<GameObject*> made;
  world_.beginBatch();
  try {
    for (size_t i = 0; i < objects.size(); ++i)
      made.push_back(&buildObject(objects[i], nullptr, ctx, "/objects/" + std::to_string(i), 0));
    // The first part of a path names a root and the rest is searched below it: "Town/Shop/Door"
    // looks for "Shop/Door" under "Town". When several roots share a name, the next is tried if
    // the search in one fails.
    ctx.setResolver([&made](std::string_view path) -> GameObject* {
      const size_t slash = path.find('/');
      const std::string_view head = path.substr(0, slash);
      for (GameObject* r : made) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* g = r->transform().find(path.substr(slash + 1))) return g;
      }
      return nullptr;
    });
    ctx.resolveAll();
  } catch (...) {
    // The count is lowered by hand, without endBatch, so that half-built objects are not woken
    // before discard marks them.
    --world_.batchDepth_;
    discard();
    throw;
  }
  --world_.batchDepth_;
  // The whole scene exists before the first Awake: wake each root's tree in order.
  for (GameObject* r : made) {
    // The batch was closed above, and each endBatch closes one level, so a level is opened again
    // for every root.
    ++world_.batchDepth_;
    world_.endBatch(*r);
  }
}

// Position and rotation may be null, which keeps what the template gives.
GameObject& SceneBuilder::instantiate(std::string_view templateName, const Vec3* position,
                                      const Quat* rotation, GameObject* parent) {
  LoadContext ctx(world_, "<instantiate>");
  world_.beginBatch();
  GameObject* root = nullptr;
  try {
    root = &buildTemplate(templateName, parent, ctx, "", 0);
  } catch (...) {
    --world_.batchDepth_;
    discard();
    throw;
  }
  // Name and placement are set before endBatch, so the object's first wake already sees them.
  root->setName(root->name() + "(Clone)");
  if (position) root->transform().setPosition(*position);
  if (rotation) root->transform().setRotation(*rotation);
  world_.endBatch(*root);
  return *root;
}

// Builds one root from a description held in memory; origin is the name its LoadContext gets.
// Reference paths start below that root, whereas in buildScene they begin with a root's name.
GameObject& SceneBuilder::spawn(const json& description, const std::string& origin) {
  LoadContext ctx(world_, origin);
  world_.beginBatch();
  GameObject* root = nullptr;
  try {
    root = &buildObject(description, nullptr, ctx, "", 0);
    ctx.setResolver([root](std::string_view path) { return findPath(*root, path); });
    ctx.resolveAll();
  } catch (...) {
    --world_.batchDepth_;
    discard();
    throw;
  }
  world_.endBatch(*root);
  return *root;
}

}  // namespace tv

/*
 * Builds action maps, actions and resolved bindings from a JSON document, finds and switches them,
 * and writes them back as JSON. FromDocument and Load run parse, which checks everything through
 * Reader and throws ContentError at the first mistake; FromJson instead copies the system's
 * prototype with copyOn, taking over the bindings already resolved. The asset owns its maps and
 * they own their actions, while the view vectors hold plain pointers in document order and must be
 * filled in step. Resolved bindings refer to their map's bindings by index, so that order must not
 * change afterwards.
 */
#include "platform/input/InputActionAsset.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/ContentError.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

namespace tv {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Works byte by byte; the cast keeps negative char values out of std::tolower, where they are
// undefined.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads the asset's JSON, naming the origin and the JSON pointer of anything wrong.
class Reader {
 public:
  explicit Reader(const std::string& origin) : origin_(origin) {}

  // Being noreturn, it lets callers use a value straight after the check that guards it. An empty
  // pointer stands for the document's root and is shown as "/".
  [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
    throw ContentError(fmt::format("{}: {}: {}", origin_, pointer.empty() ? "/" : pointer, what));
  }

  // Refuses unknown keys, so a misspelt optional key is reported instead of quietly falling back
  // to its default. Missing keys are left to text and list, which know what is required.
  void object(const json& j, const std::string& pointer,
              std::initializer_list<const char*> keys) const {
    if (!j.is_object()) fail(pointer, fmt::format("expected an object, got {}", j.dump()));
    // A named key, not a structured binding: clang 14 (the fuzz build) cannot capture those.
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        fail(pointer + "/" + key, "unknown key");
    }
  }

  // An absent optional key reads as an empty string, but a key that is present must hold a string:
  // null is an error, not an absence. The contains check has to come first, since operator[] on a
  // const json must not be given a missing key.
  std::string text(const json& j, const std::string& pointer, const char* key,
                   bool required = false) const {
    if (!j.contains(key)) {
      if (required) fail(pointer, fmt::format("missing \"{}\"", key));
      return {};
    }
    const json& v = j[key];
    if (!v.is_string())
      fail(pointer + "/" + key, fmt::format("expected a string, got {}", v.dump()));
    return v.get<std::string>();
  }

  // Absent means false; numbers and strings such as "true" are refused, not converted.
  bool flag(const json& j, const std::string& pointer, const char* key) const {
    if (!j.contains(key)) return false;
    const json& v = j[key];
    if (!v.is_boolean())
      fail(pointer + "/" + key, fmt::format("expected true or false, got {}", v.dump()));
    return v.get<bool>();
  }

  // Returns a reference into the document, which must outlive its use. The shared static array
  // gives a missing key something equally lasting to refer to.
  const json& list(const json& j, const std::string& pointer, const char* key,
                   bool required = false) const {
    static const json empty = json::array();
    if (!j.contains(key)) {
      if (required) fail(pointer, fmt::format("missing \"{}\"", key));
      return empty;
    }
    const json& v = j[key];
    if (!v.is_array()) fail(pointer + "/" + key, fmt::format("expected a list, got {}", v.dump()));
    return v;
  }

  // Processors and interactions change values in ways this system does not model.
  void none(const std::string& value, const std::string& pointer) const {
    if (!value.empty()) fail(pointer, fmt::format("'{}' is not supported (leave it empty)", value));
  }

 private:
  // Only a reference, so the origin string must outlive the reader; parse keeps its reader within
  // the call.
  const std::string& origin_;
};

struct CompositeKind {
  std::string kind;  // "2DVector" or "1DAxis"
  int mode = 0;
};

// "2DVector", "2DVector(mode=1)", "Dpad", "1DAxis"; empty for anything else.
std::optional<CompositeKind> compositeOf(std::string_view path) {
  std::string_view params;
  if (const size_t open = path.find('('); open != std::string_view::npos) {
    if (path.back() != ')') return std::nullopt;
    // Takes what lies between the parentheses: "2DVector(mode=1)" has 16 characters with '(' at 8,
    // so 16 - 8 - 2 = 6 characters are left, "mode=1".
    params = path.substr(open + 1, path.size() - open - 2);
    path = path.substr(0, open);
  }
  const std::string name = lower(path);
  CompositeKind out;
  // Case is ignored in the document, but the result has one fixed spelling, because evaluate and
  // parse compare the kind exactly. "Dpad" becomes "2DVector" in the same way.
  if (name == "2dvector" || name == "dpad") {
    out.kind = "2DVector";
    // Empty parentheses count as no parameters and leave mode 0.
    if (!params.empty()) {
      const std::string p = lower(params);
      if (p != "mode=0" && p != "mode=1" && p != "mode=2") return std::nullopt;
      // The check above leaves a single digit at the end, so '2' - '0' gives mode 2.
      out.mode = p.back() - '0';
    }
  } else if (name == "1daxis" || name == "axis") {
    if (!params.empty()) return std::nullopt;
    out.kind = "1DAxis";
  } else {
    return std::nullopt;
  }
  return out;
}

// Expects the part's name in lower case already, and treats a kind other than "2DVector" as an
// axis.
bool isPartOf(const std::string& kind, const std::string& part) {
  if (kind == "2DVector")
    return part == "up" || part == "down" || part == "left" || part == "right";
  return part == "negative" || part == "positive";
}

// The phrases carry their article because they are dropped into messages of the form "'...' is a
// stick".
const char* kindName(InputControl::Kind kind) {
  switch (kind) {
    case InputControl::Kind::Stick:
      return "a stick";
    case InputControl::Kind::Button:
      return "a button";
    case InputControl::Kind::Position:
      return "a position";
  }
  return "?";
}

}  // namespace

// The asset registers itself before it holds any maps, so even one whose parse fails is detached
// again by its destructor.
InputActionAsset::InputActionAsset(InputSystem& system) : system_(&system) {
  system.attach(*this);
}

InputActionAsset::~InputActionAsset() {
  // Each action that is still enabled takes itself out through this asset as it dies, so the maps
  // must go while the asset's other members are still there and before it detaches.
  maps_.clear();  // the actions leave the system's frame first
  // The pointer is null when the system has gone first, and there is nothing left to detach from.
  if (system_) system_->detach(*this);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(InputSystem& system,
                                                             std::string_view text,
                                                             const std::string& origin) {
  // The caller gets its own copy, so enabling actions, adding handlers or setting a mask on it
  // leaves the prototype as it was.
  return system.prototype(text, origin).copyOn(system);
}

// Copies definitions, the binding mask and the device list, but no running state: the new actions
// start disabled, at zero and without handlers, whatever the source is doing.
std::unique_ptr<InputActionAsset> InputActionAsset::copyOn(InputSystem& system) const {
  std::unique_ptr<InputActionAsset> out(new InputActionAsset(system));
  out->name_ = name_;
  out->controlSchemes_ = controlSchemes_;
  out->bindingMask_ = bindingMask_;
  out->devices_ = devices_;
  out->maps_.reserve(maps_.size());
  out->mapViews_.reserve(mapViews_.size());
  out->actionViews_.reserve(actionViews_.size());
  for (const auto& from : maps_) {
    // The map is built on the copy, not on the source's asset, since its actions find their
    // system, mask and devices through it.
    out->maps_.push_back(
        std::unique_ptr<InputActionMap>(new InputActionMap(*out, from->name_, from->id_)));
    InputActionMap& map = *out->maps_.back();
    out->mapViews_.push_back(&map);
    // Must keep the source's order, because the resolved bindings copied below are indices into
    // this list.
    map.bindings_ = from->bindings_;
    map.actions_.reserve(from->actions_.size());
    map.actionViews_.reserve(from->actions_.size());
    for (const auto& a : from->actions_) {
      // The constructor is private and open only to friends, which std::make_unique is not, hence
      // the plain new.
      map.actions_.push_back(std::unique_ptr<InputAction>(
          new InputAction(map, a->name_, a->id_, a->type_, a->expectedControlType_, a->processors_,
                          a->interactions_)));
      InputAction& action = *map.actions_.back();
      // A plain copy is enough: it holds indices and controls, no pointers into the source map, so
      // no path has to be resolved again.
      action.resolved_ = a->resolved_;
      map.actionViews_.push_back(&action);
      out->actionViews_.push_back(&action);
    }
  }
  return out;
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromDocument(InputSystem& system,
                                                                 const json& document,
                                                                 const std::string& origin) {
  // Owned before parse runs, so a ContentError destroys the half-built asset and takes it off the
  // system.
  std::unique_ptr<InputActionAsset> asset(new InputActionAsset(system));
  asset->parse(document, origin);
  return asset;
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(World& world, std::string_view name) {
  const json& document = world.content().document("input", name);
  // The content path serves as the origin, so errors name the file to correct.
  return FromDocument(world.system<InputSystem>(), document, world.content().pathOf("input", name));
}

void InputActionAsset::parse(const json& doc, const std::string& origin) {
  const Reader in(origin);
  in.object(doc, "", {"name", "maps", "controlSchemes"});
  name_ = in.text(doc, "", "name", true);

  const json& maps = in.list(doc, "", "maps", true);
  for (size_t m = 0; m < maps.size(); ++m) {
    // Pointers grow by level, as in "/maps/0/bindings/3/path", and each error carries the one of
    // the value at fault.
    const std::string mp = fmt::format("/maps/{}", m);
    const json& jm = maps[m];
    in.object(jm, mp, {"name", "id", "actions", "bindings"});
    const std::string mapName = in.text(jm, mp, "name", true);
    if (mapName.empty()) in.fail(mp + "/name", "an action map needs a name");
    // Looks only at the maps read so far, as this one is not in mapViews_ yet. Names are compared
    // exactly, so "UI" and "ui" are two maps.
    if (FindActionMap(mapName)) in.fail(mp + "/name", fmt::format("a second map '{}'", mapName));
    maps_.push_back(
        std::unique_ptr<InputActionMap>(new InputActionMap(*this, mapName, in.text(jm, mp, "id"))));
    InputActionMap& map = *maps_.back();
    // The view is added at once, since lookups, ToJson, Enable and Disable go through mapViews_,
    // not maps_.
    mapViews_.push_back(&map);

    const json& actions = in.list(jm, mp, "actions");
    for (size_t a = 0; a < actions.size(); ++a) {
      const std::string ap = fmt::format("{}/actions/{}", mp, a);
      const json& ja = actions[a];
      in.object(ja, ap,
                {"name", "type", "id", "expectedControlType", "processors", "interactions"});
      std::string actionName = in.text(ja, ap, "name", true);
      if (actionName.empty()) in.fail(ap + "/name", "an action needs a name");
      // Bindings refer to actions by name within their map, so a name may occur once there.
      // Different maps may share one.
      if (map.FindAction(actionName))
        in.fail(ap + "/name", fmt::format("a second action '{}' in map '{}'", actionName, mapName));
      // Leaving the key out means "Value", while an empty string is looked at like other text and
      // refused below.
      std::string type = ja.contains("type") ? in.text(ja, ap, "type") : "Value";
      if (type != "Value" && type != "Button" && type != "PassThrough")
        in.fail(ap + "/type",
                fmt::format("'{}' is not an action type (Value, Button, PassThrough)", type));
      std::string expected = in.text(ja, ap, "expectedControlType");
      // Empty is allowed and leaves the kind open: the action then accepts all controls, and
      // isVector judges by its bindings.
      if (!expected.empty() && expected != "Vector2" && expected != "Axis" &&
          expected != "Button" && expected != "Analog")
        in.fail(
            ap + "/expectedControlType",
            fmt::format("'{}' is not a control type (Vector2, Axis, Button, Analog)", expected));
      std::string processors = in.text(ja, ap, "processors");
      std::string interactions = in.text(ja, ap, "interactions");
      in.none(processors, ap + "/processors");
      in.none(interactions, ap + "/interactions");
      map.actions_.push_back(std::unique_ptr<InputAction>(
          new InputAction(map, std::move(actionName), in.text(ja, ap, "id"), std::move(type),
                          std::move(expected), std::move(processors), std::move(interactions))));
      map.actionViews_.push_back(map.actions_.back().get());
      actionViews_.push_back(map.actions_.back().get());
    }

    const json& bindings = in.list(jm, mp, "bindings");
    // The first pass only stores the bindings. Resolving waits for a second pass, when the list
    // has stopped growing, so references into it stay valid and its indices are final.
    for (size_t b = 0; b < bindings.size(); ++b) {
      const std::string bp = fmt::format("{}/bindings/{}", mp, b);
      const json& jb = bindings[b];
      in.object(jb, bp,
                {"name", "id", "path", "interactions", "processors", "groups", "action",
                 "isComposite", "isPartOfComposite"});
      InputBinding binding;
      binding.name = in.text(jb, bp, "name");
      binding.id = in.text(jb, bp, "id");
      // Required for composites as well, where it names the kind of composite instead of a
      // control.
      binding.path = in.text(jb, bp, "path", true);
      binding.interactions = in.text(jb, bp, "interactions");
      binding.processors = in.text(jb, bp, "processors");
      binding.groups = in.text(jb, bp, "groups");
      binding.action = in.text(jb, bp, "action");
      binding.isComposite = in.flag(jb, bp, "isComposite");
      binding.isPartOfComposite = in.flag(jb, bp, "isPartOfComposite");
      in.none(binding.interactions, bp + "/interactions");
      in.none(binding.processors, bp + "/processors");
      map.bindings_.push_back(std::move(binding));
    }

    // Parts follow their composite; the composite lasts until the next non-part.
    InputAction* compositeAction = nullptr;
    // Remembers where the composite stood, so a complaint about missing parts points at it and not
    // at the binding that ended it.
    std::string compositePointer;
    auto closeComposite = [&] {
      // While compositeAction is set, its last resolved entry is the open composite, because each
      // non-part binding closes it before adding its own.
      if (compositeAction && compositeAction->resolved_.back().parts.empty())
        in.fail(compositePointer, "a composite with no parts after it");
      compositeAction = nullptr;
    };
    for (size_t b = 0; b < map.bindings_.size(); ++b) {
      const std::string bp = fmt::format("{}/bindings/{}", mp, b);
      const InputBinding& binding = map.bindings_[b];
      if (binding.isComposite && binding.isPartOfComposite)
        in.fail(bp, "a binding cannot be a composite and a part of one");
      if (binding.isPartOfComposite) {
        if (!compositeAction) in.fail(bp, "a composite part with no composite before it");
        InputAction::Resolved& composite = compositeAction->resolved_.back();
        // A part may leave its action empty or repeat the composite's; naming another one is an
        // error, since the part feeds the composite whatever it says.
        if (!binding.action.empty() && binding.action != compositeAction->name())
          in.fail(bp + "/action", fmt::format("a part of a composite of '{}' names action '{}'",
                                              compositeAction->name(), binding.action));
        // Kept in lower case because evaluate compares part names with "up", "left" and so on
        // exactly, and would take an unknown spelling for "positive".
        const std::string part = lower(binding.name);
        if (!isPartOf(composite.composite, part))
          in.fail(bp + "/name",
                  fmt::format("'{}' is not a part of a {} composite ({})", binding.name,
                              composite.composite,
                              composite.composite == "2DVector" ? "up, down, left, right"
                                                                : "negative, positive"));
        auto control = InputControl::resolve(binding.path);
        if (!control) in.fail(bp + "/path", fmt::format("no device offers '{}'", binding.path));
        // A part supplies one side of an axis and evaluate reads only its x, so sticks and
        // positions have no place here.
        if (control->kind() != InputControl::Kind::Button)
          in.fail(bp + "/path", fmt::format("'{}' is {}; composite parts are buttons or keys",
                                            binding.path, kindName(control->kind())));
        composite.parts.push_back({b, part, std::move(*control)});
        continue;
      }
      // Reached by each binding that is not a part, so a composite followed directly by another
      // binding fails here for want of parts.
      closeComposite();
      // An empty action name finds nothing, as actions without a name were refused above; the
      // message then says so.
      InputAction* action = map.FindAction(binding.action);
      if (!action)
        in.fail(bp + "/action", binding.action.empty() ? std::string("the binding names no action")
                                                       : fmt::format("no action '{}' in map '{}'",
                                                                     binding.action, mapName));
      if (binding.isComposite) {
        auto kind = compositeOf(binding.path);
        if (!kind)
          in.fail(bp + "/path",
                  fmt::format("'{}' is not a composite (2DVector, 2DVector(mode=0..2), 1DAxis)",
                              binding.path));
        const std::string& expected = action->expectedControlType();
        // An untyped action takes either kind. Otherwise "2DVector" needs Vector2 and "1DAxis"
        // needs Axis, Button or Analog, so a "1DAxis" on a Vector2 action is refused.
        const bool fits = expected.empty() ||
                          (kind->kind == "2DVector" ? expected == "Vector2" : action->isScalar());
        if (!fits)
          in.fail(bp + "/path", fmt::format("a {} composite cannot feed action '{}' ({})",
                                            kind->kind, action->name(), expected));
        // The empty control marks the entry as a composite; evaluate then combines the parts that
        // the next bindings add to it.
        action->resolved_.push_back({b, std::nullopt, kind->kind, kind->mode, {}});
        compositeAction = action;
        compositePointer = bp;
        continue;
      }
      auto control = InputControl::resolve(binding.path);
      if (!control) in.fail(bp + "/path", fmt::format("no device offers '{}'", binding.path));
      // An untyped action accepts every kind, so the type quoted in this message is not empty.
      if (!action->accepts(control->kind()))
        in.fail(bp + "/path", fmt::format("'{}' is {}; action '{}' expects {}", binding.path,
                                          kindName(control->kind()), action->name(),
                                          action->expectedControlType()));
      action->resolved_.push_back({b, std::move(*control), {}, 0, {}});
    }
    // A composite can be the last binding of the map, with no later one to close it.
    closeComposite();
  }

  // Schemes are optional and only recorded here: their groups and device paths are not checked
  // against the bindings.
  const json& schemes = in.list(doc, "", "controlSchemes");
  for (size_t s = 0; s < schemes.size(); ++s) {
    const std::string sp = fmt::format("/controlSchemes/{}", s);
    const json& js = schemes[s];
    in.object(js, sp, {"name", "bindingGroup", "devices"});
    InputControlScheme scheme;
    scheme.name = in.text(js, sp, "name", true);
    scheme.bindingGroup = in.text(js, sp, "bindingGroup");
    const json& devices = in.list(js, sp, "devices");
    for (size_t d = 0; d < devices.size(); ++d) {
      const std::string dp = fmt::format("{}/devices/{}", sp, d);
      in.object(devices[d], dp, {"devicePath", "isOptional", "isOR"});
      scheme.devices.push_back({in.text(devices[d], dp, "devicePath", true),
                                in.flag(devices[d], dp, "isOptional"),
                                in.flag(devices[d], dp, "isOR")});
    }
    controlSchemes_.push_back(std::move(scheme));
  }
}

// Writes the same keys that parse accepts, in a fixed order, which ordered_json keeps where plain
// json would sort them. Defaults are spelt out: an action read without a type comes back as
// "Value", and absent texts as empty strings.
std::string InputActionAsset::ToJson() const {
  ordered_json maps = ordered_json::array();
  for (const InputActionMap* map : mapViews_) {
    ordered_json actions = ordered_json::array();
    for (const InputAction* a : map->actions())
      actions.push_back({{"name", a->name()},
                         {"type", a->type()},
                         {"id", a->id()},
                         {"expectedControlType", a->expectedControlType()},
                         {"processors", a->processors()},
                         {"interactions", a->interactions()}});
    ordered_json bindings = ordered_json::array();
    for (const InputBinding& b : map->bindings())
      bindings.push_back({{"name", b.name},
                          {"id", b.id},
                          {"path", b.path},
                          {"interactions", b.interactions},
                          {"processors", b.processors},
                          {"groups", b.groups},
                          {"action", b.action},
                          {"isComposite", b.isComposite},
                          {"isPartOfComposite", b.isPartOfComposite}});
    maps.push_back({{"name", map->name()},
                    {"id", map->id()},
                    {"actions", std::move(actions)},
                    {"bindings", std::move(bindings)}});
  }
  ordered_json schemes = ordered_json::array();
  for (const InputControlScheme& s : controlSchemes_) {
    ordered_json devices = ordered_json::array();
    for (const auto& d : s.devices)
      devices.push_back(
          {{"devicePath", d.devicePath}, {"isOptional", d.isOptional}, {"isOR", d.isOR}});
    schemes.push_back(
        {{"name", s.name}, {"bindingGroup", s.bindingGroup}, {"devices", std::move(devices)}});
  }
  ordered_json out = {
      {"name", name_}, {"maps", std::move(maps)}, {"controlSchemes", std::move(schemes)}};
  return out.dump(4);
}

// Compares addresses, not names: an action of a copy is not contained in the asset it was copied
// from.
bool InputActionAsset::Contains(const InputAction& action) const {
  return std::find(actionViews_.begin(), actionViews_.end(), &action) != actionViews_.end();
}

// Gives null when the name is unknown, unless the caller asks for ContentError instead.
InputActionMap* InputActionAsset::FindActionMap(std::string_view name, bool throwIfNotFound) const {
  for (InputActionMap* m : mapViews_)
    if (m->name() == name) return m;
  if (throwIfNotFound)
    throw ContentError(fmt::format("input action asset '{}' has no action map '{}'", name_, name));
  return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view path, bool throwIfNotFound) const {
  // Splits at the first slash: "Player/Move" looks for "Move" in the map "Player" alone, and
  // further slashes belong to the action's name. If that map lacks it, the other maps are not
  // tried.
  if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
    if (InputActionMap* map = FindActionMap(path.substr(0, slash)))
      if (InputAction* a = map->FindAction(path.substr(slash + 1))) return a;
  } else {
    // A bare name goes through the maps in document order and the first match wins, so a name used
    // in several maps needs the "map/action" form to reach the later ones.
    for (InputActionMap* m : mapViews_)
      if (InputAction* a = m->FindAction(path)) return a;
  }
  if (throwIfNotFound)
    throw ContentError(fmt::format("input action asset '{}' has no action '{}'", name_, path));
  return nullptr;
}

void InputActionAsset::Enable() {
  for (InputActionMap* m : mapViews_) m->Enable();
}

void InputActionAsset::Disable() {
  for (InputActionMap* m : mapViews_) m->Disable();
}

// One enabled map is enough, so true does not mean that all are; an asset without maps gives
// false.
bool InputActionAsset::enabled() const {
  return std::any_of(mapViews_.begin(), mapViews_.end(),
                     [](const InputActionMap* m) { return m->enabled(); });
}

}  // namespace tv

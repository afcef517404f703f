/*
 * Turns the JSON text of an animator controller into the indexed, read-only form that playback
 * uses, rejecting bad content with a path such as /layers/0/states/2/length. load() fetches the
 * document and hands it to parse(), which runs a Parser over it once. The Parser works in
 * dependency order: parameters and clips first, then layers, whose states look up clips and whose
 * conditions look up parameters, and last the IK chains. Names are resolved to vector indices
 * along the way, with -1 where a lookup finds nothing. Code after a ctx.fail call relies on that
 * call not returning.
 */
#include "platform/anim/AnimatorController.h"

#include <set>

#include "platform/engine/Codec.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"

namespace tv {

namespace {

using Keys = std::set<std::string>;

// Rejects misspelt keys, which would otherwise be ignored silently. A key that begins with "//"
// passes as a comment, so content can be annotated. Callers check that j is an object first. The
// list in the message is alphabetical because Keys is an ordered set.
void checkKeys(const json& j, const Keys& allowed, LoadContext& ctx, const std::string& p) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key().rfind("//", 0) == 0 || allowed.count(it.key())) continue;
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
    ctx.fail(p + "/" + it.key(), "one of the keys " + list + ", not '" + it.key() + "'");
  }
}

// Returns a reference into j, so nothing is copied. The check must come first: operator[] on a
// const json has no defined result for a missing key.
const json& member(const json& j, const char* key, LoadContext& ctx, const std::string& p,
                   const char* expected) {
  if (!j.contains(key)) ctx.fail(p + "/" + key, expected);
  return j[key];
}

template <typename T>
T read(const json& j, LoadContext& ctx, const std::string& p) {
  T v{};
  Codec<T>::read(j, v, ctx, p);
  return v;
}

// The fallback is returned as it stands, without going through the Codec. Callers that range-check
// the result use fallbacks inside the range, so a failed check means the key is present and can be
// quoted in the message.
template <typename T>
T readOr(const json& j, const char* key, T fallback, LoadContext& ctx, const std::string& p) {
  return j.contains(key) ? read<T>(j[key], ctx, p + "/" + key) : fallback;
}

// The path is a JSON pointer, so the empty string stands for the document root.
void expectObject(const json& j, LoadContext& ctx, const std::string& p, const char* what) {
  if (!j.is_object()) ctx.fail(p, what, j);
}

void expectArray(const json& j, LoadContext& ctx, const std::string& p, const char* what) {
  if (!j.is_array()) ctx.fail(p, what, j);
}

// Fills one controller through references it does not own, so both must outlive it. Results are
// appended to the controller's vectors, which means it has to start empty and run() is good for a
// single call.
class Parser {
 public:
  Parser(AnimatorController& c, LoadContext& ctx) : c_(c), ctx_(ctx) {}

  // Accepts two shapes: a list under "layers", or a single layer whose states, transitions and
  // defaultState sit at the top level. The order of the steps matters: states copy defaults from
  // clips already parsed, and conditions need the parameters declared.
  void run(const json& doc) {
    expectObject(doc, ctx_, "", "an animator controller object");
    checkKeys(
        doc, {"parameters", "clips", "layers", "states", "transitions", "defaultState", "ikChains"},
        ctx_, "");
    if (doc.contains("parameters")) parameters(doc["parameters"], "/parameters");
    if (doc.contains("clips")) clips(doc["clips"], "/clips");
    if (doc.contains("layers")) {
      // Mixing the two shapes is an error, because top-level states would be dropped without
      // notice once "layers" is read.
      for (const char* k : {"states", "transitions", "defaultState"})
        if (doc.contains(k))
          ctx_.fail(std::string("/") + k, "no top-level " + std::string(k) +
                                              " when \"layers\" is given (put it in a layer)");
      const json& ls = doc["layers"];
      expectArray(ls, ctx_, "/layers", "an array of layers");
      if (ls.empty()) ctx_.fail("/layers", "at least one layer");
      for (size_t i = 0; i < ls.size(); ++i) layer(ls[i], "/layers/" + std::to_string(i), true);
    } else {
      // The whole document doubles as the layer object. The empty prefix gives paths such as
      // /states/0, and the layer's keys were already checked above together with the document's.
      layer(doc, "", false);
    }
    // Each goal starts without a chain; -1 marks a bone index that is not set, and ikChains()
    // overwrites the goals the content names.
    for (auto& chain : c_.ikChains) chain = {-1, -1, -1};
    if (doc.contains("ikChains")) ikChains(doc["ikChains"], "/ikChains");
  }

 private:
  // Interns a bone name: the first mention appends it and later ones return the same index, across
  // clips and IK chains alike. The three vectors are parallel and must grow together, since the
  // drives flags are read and written by bone index. With "Hips" and "Spine" known, "Head" gets
  // index 2 and both flags false.
  int bone(const std::string& name) {
    for (size_t i = 0; i < c_.bones.size(); ++i)
      if (c_.bones[i] == name) return static_cast<int>(i);
    c_.bones.push_back(name);
    c_.drivesRotation.push_back(false);
    c_.drivesPosition.push_back(false);
    return static_cast<int>(c_.bones.size() - 1);
  }

  void parameters(const json& ps, const std::string& p) {
    expectArray(ps, ctx_, p, "an array of parameters {name, type, default}");
    for (size_t i = 0; i < ps.size(); ++i) {
      const std::string pp = p + "/" + std::to_string(i);
      const json& pj = ps[i];
      expectObject(pj, ctx_, pp, "a parameter {name, type, default}");
      checkKeys(pj, {"name", "type", "default"}, ctx_, pp);
      AnimatorParameter param;
      param.name =
          read<std::string>(member(pj, "name", ctx_, pp, "a parameter name"), ctx_, pp + "/name");
      if (c_.findParameter(param.name) >= 0)
        ctx_.fail(pp + "/name", "a parameter name not used before, not '" + param.name + "'");
      const std::string type = read<std::string>(
          member(pj, "type", ctx_, pp, "a type: bool, int, float or trigger"), ctx_, pp + "/type");
      if (type == "bool")
        param.type = AnimatorParameterType::Bool;
      else if (type == "int")
        param.type = AnimatorParameterType::Int;
      else if (type == "float")
        param.type = AnimatorParameterType::Float;
      else if (type == "trigger")
        param.type = AnimatorParameterType::Trigger;
      else
        ctx_.fail(pp + "/type", "bool, int, float or trigger", pj["type"]);
      // Defaults of each type end up in one double field: true becomes 1, false 0, and an int is
      // held exactly. Reading by the declared type first means the Codec for that type decides
      // what is acceptable, so a bool parameter is not read as a number.
      if (pj.contains("default")) {
        const std::string dp = pp + "/default";
        switch (param.type) {
          case AnimatorParameterType::Bool:
          case AnimatorParameterType::Trigger:
            param.defaultValue = read<bool>(pj["default"], ctx_, dp) ? 1 : 0;
            break;
          case AnimatorParameterType::Int:
            param.defaultValue = read<int>(pj["default"], ctx_, dp);
            break;
          case AnimatorParameterType::Float:
            param.defaultValue = read<double>(pj["default"], ctx_, dp);
            break;
        }
      }
      c_.parameters.push_back(std::move(param));
    }
  }

  // One bone's keys: [{t, rotation, position}, ...]; `allowRotation` false for the
  // position-only form.
  void boneKeys(const json& ks, const std::string& p, bool allowRotation,
                AnimationClip::Track& track) {
    expectArray(ks, ctx_, p, "an array of keys {t, rotation, position}");
    // Taken before the loop so that positions added by this call do not count. It is true only
    // when an earlier call for the same bone, from "bones", already supplied positions.
    const bool hadPositions = !track.positions.empty();
    for (size_t i = 0; i < ks.size(); ++i) {
      const std::string kp = p + "/" + std::to_string(i);
      const json& kj = ks[i];
      expectObject(kj, ctx_, kp, "a key {t, rotation, position}");
      if (allowRotation)
        checkKeys(kj, {"t", "rotation", "position"}, ctx_, kp);
      else
        checkKeys(kj, {"t", "position"}, ctx_, kp);
      const float t =
          read<float>(member(kj, "t", ctx_, kp, "the key's time t in seconds"), ctx_, kp + "/t");
      if (t < 0) ctx_.fail(kp + "/t", "a time of 0 or more", kj["t"]);
      // Rotations and positions go to separate lists, and time order is checked within each. A
      // rotation at 0, a position at 1 and a rotation at 0.5 are accepted, because 0.5 follows the
      // last rotation; a further position at 0.5 is refused. Equal times pass, since the test is
      // strictly less than.
      const bool rot = allowRotation && kj.contains("rotation");
      const bool pos = kj.contains("position");
      if (!rot && !pos) ctx_.fail(kp, allowRotation ? "a rotation or a position" : "a position");
      if (rot) {
        if (!track.rotations.empty() && t < track.rotations.back().t)
          ctx_.fail(kp + "/t", "keys in ascending time", kj["t"]);
        track.rotations.push_back(
            {t, math::euler(read<Vec3>(kj["rotation"], ctx_, kp + "/rotation"))});
      }
      if (pos) {
        if (hadPositions)
          ctx_.fail(kp + "/position",
                    "positions of a bone given once, not in both bones and positions");
        if (!track.positions.empty() && t < track.positions.back().t)
          ctx_.fail(kp + "/t", "keys in ascending time", kj["t"]);
        track.positions.push_back({t, read<Vec3>(kj["position"], ctx_, kp + "/position")});
      }
    }
  }

  void clips(const json& cs, const std::string& p) {
    expectArray(cs, ctx_, p, "an array of clips");
    for (size_t i = 0; i < cs.size(); ++i) {
      const std::string cp = p + "/" + std::to_string(i);
      const json& cj = cs[i];
      expectObject(cj, ctx_, cp, "a clip {name, length, loop, bones}");
      checkKeys(cj, {"name", "length", "loop", "bones", "positions"}, ctx_, cp);
      AnimationClip clip;
      clip.name =
          read<std::string>(member(cj, "name", ctx_, cp, "a clip name"), ctx_, cp + "/name");
      if (c_.findClip(clip.name) >= 0)
        ctx_.fail(cp + "/name", "a clip name not used before, not '" + clip.name + "'");
      clip.length = readOr<float>(cj, "length", 1.0f, ctx_, cp);
      if (clip.length <= 0) ctx_.fail(cp + "/length", "a length above 0 seconds", cj["length"]);
      clip.loop = readOr<bool>(cj, "loop", false, ctx_, cp);
      // Finds the clip's track for a bone or adds an empty one, so a bone has at most one track
      // per clip. The reference points into clip.tracks and is invalid after the next push_back;
      // it is therefore fetched afresh for each bone and used for one boneKeys call.
      auto trackOf = [&](const std::string& boneName) -> AnimationClip::Track& {
        const int b = bone(boneName);
        for (auto& t : clip.tracks)
          if (t.bone == b) return t;
        clip.tracks.push_back({b, {}, {}});
        return clip.tracks.back();
      };
      // "bones" comes first, so a bone may take rotations from there and positions from
      // "positions" in the same track. If both give positions, the error is reported at the
      // "positions" entry.
      for (const char* kind : {"bones", "positions"}) {
        if (!cj.contains(kind)) continue;
        const json& bs = cj[kind];
        const std::string bp = cp + "/" + kind;
        expectObject(bs, ctx_, bp, "an object of bone name to keys");
        for (auto it = bs.begin(); it != bs.end(); ++it)
          boneKeys(it.value(), bp + "/" + it.key(), kind == std::string("bones"),
                   trackOf(it.key()));
      }
      // The flags gather over the whole controller: one clip with a single rotation key for a bone
      // is enough to set its flag, and later clips do not clear it. A track with no keys sets
      // neither.
      for (const auto& t : clip.tracks) {
        if (!t.rotations.empty()) c_.drivesRotation[t.bone] = true;
        if (!t.positions.empty()) c_.drivesPosition[t.bone] = true;
      }
      c_.clips.push_back(std::move(clip));
    }
  }

  // Builds one layer, from an entry of "layers" when inList is true or from the document itself.
  // States are parsed before defaultState and transitions, so those may name a state at any
  // position in the list.
  void layer(const json& lj, const std::string& p, bool inList) {
    AnimatorLayer layer;
    if (inList) {
      expectObject(lj, ctx_, p, "a layer {name, weight, defaultState, states, transitions}");
      checkKeys(lj, {"name", "weight", "defaultState", "states", "transitions"}, ctx_, p);
      layer.name =
          readOr<std::string>(lj, "name", "Layer " + std::to_string(c_.layers.size()), ctx_, p);
      // The first layer counts fully by default and later ones start at weight 0, so an added
      // layer has no weight until content or SetLayerWeight gives it some.
      layer.weight = readOr<float>(lj, "weight", c_.layers.empty() ? 1.0f : 0.0f, ctx_, p);
    } else {
      layer.name = "Base Layer";
    }
    // A controller of parameters only (a panel's flags) gets one still state.
    static const json kIdle = json::array({{{"name", "Idle"}, {"loop", true}}});
    const json& ss = lj.contains("states") ? lj["states"] : kIdle;
    expectArray(ss, ctx_, p + "/states", "an array of states");
    if (ss.empty()) ctx_.fail(p + "/states", "at least one state");
    // The half-filled layer is passed along so that state() can compare each name with the states
    // already added.
    for (size_t i = 0; i < ss.size(); ++i)
      layer.states.push_back(state(ss[i], p + "/states/" + std::to_string(i), layer));
    if (lj.contains("defaultState")) {
      const std::string name = read<std::string>(lj["defaultState"], ctx_, p + "/defaultState");
      layer.defaultState = layer.findState(name);
      if (layer.defaultState < 0)
        ctx_.fail(p + "/defaultState", "the name of a state of this layer, not '" + name + "'");
    }
    if (lj.contains("transitions")) {
      const json& ts = lj["transitions"];
      expectArray(ts, ctx_, p + "/transitions", "an array of transitions");
      // Transitions from "Any" are moved ahead of the others, with file order kept inside each
      // group. Idle to Run, Any to Die, Run to Idle becomes Any to Die (0), Idle to Run (1), Run
      // to Idle (2).
      std::vector<AnimatorTransition> fromAny, fromState;
      for (size_t i = 0; i < ts.size(); ++i) {
        AnimatorTransition t = transition(ts[i], p + "/transitions/" + std::to_string(i), layer);
        (t.from == AnimatorController::kAnyState ? fromAny : fromState).push_back(std::move(t));
      }
      layer.transitions = std::move(fromAny);
      layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
    }
    // Lists for each state the indices of the transitions that can leave it, in the order settled
    // above. In that example Idle gets 0 and 1, Run gets 0 and 2, and Die gets 0, its own "Any"
    // transition included. These are indices into layer.transitions, so reordering that vector
    // afterwards would break them.
    layer.leaving.assign(layer.states.size(), {});
    for (size_t i = 0; i < layer.transitions.size(); ++i) {
      const int from = layer.transitions[i].from;
      for (size_t s = 0; s < layer.states.size(); ++s)
        if (from == AnimatorController::kAnyState || from == static_cast<int>(s))
          layer.leaving[s].push_back(static_cast<int>(i));
    }
    c_.layers.push_back(std::move(layer));
  }

  AnimatorState state(const json& sj, const std::string& p, const AnimatorLayer& layer) {
    expectObject(sj, ctx_, p, "a state {name, clip, length, loop, speed}");
    checkKeys(sj, {"name", "clip", "length", "loop", "speed"}, ctx_, p);
    AnimatorState s;
    s.name = read<std::string>(member(sj, "name", ctx_, p, "a state name"), ctx_, p + "/name");
    // stateRef() takes "Any" as the wildcard before it searches the states, so a state of that
    // name could not be used as a source.
    if (s.name == "Any") ctx_.fail(p + "/name", "a state name other than 'Any'");
    if (layer.findState(s.name) >= 0)
      ctx_.fail(p + "/name", "a state name not used before in this layer, not '" + s.name + "'");
    // A state without a clip plays the clip of its own name, which may have no keys.
    s.clipName = readOr<std::string>(sj, "clip", s.name, ctx_, p);
    // A name without a clip is not an error: the index stays -1 and the state lasts 1 second
    // without looping unless it says otherwise. With a looping clip of 0.8 seconds the state
    // inherits 0.8 and true, and its own "length" or "loop" overrides either one. The pointer
    // below stays valid because no clips are added while layers are parsed.
    s.clip = c_.findClip(s.clipName);
    const AnimationClip* clip = s.clip >= 0 ? &c_.clips[s.clip] : nullptr;
    s.length = readOr<float>(sj, "length", clip ? clip->length : 1.0f, ctx_, p);
    if (s.length <= 0) ctx_.fail(p + "/length", "a length above 0 seconds", sj["length"]);
    s.loop = readOr<bool>(sj, "loop", clip ? clip->loop : false, ctx_, p);
    s.speed = readOr<float>(sj, "speed", 1.0f, ctx_, p);
    return s;
  }

  // Resolves a state name within its own layer, so a transition cannot cross layers. The wildcard
  // is accepted for a source only; as a destination "Any" fails as an unknown name, since state()
  // forbids it.
  int stateRef(const json& j, const std::string& p, const AnimatorLayer& layer, bool allowAny) {
    const std::string name = read<std::string>(j, ctx_, p);
    if (allowAny && name == "Any") return AnimatorController::kAnyState;
    const int s = layer.findState(name);
    if (s < 0)
      ctx_.fail(p, std::string("the name of a state of this layer") +
                       (allowAny ? " or 'Any'" : "") + ", not '" + name + "'");
    return s;
  }

  AnimatorTransition transition(const json& tj, const std::string& p, const AnimatorLayer& layer) {
    expectObject(tj, ctx_, p, "a transition {from, to, conditions, ...}");
    checkKeys(tj,
              {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset",
               "canTransitionToSelf"},
              ctx_, p);
    AnimatorTransition t;
    t.from = stateRef(member(tj, "from", ctx_, p, "a source state name or 'Any'"), p + "/from",
                      layer, true);
    t.to = stateRef(member(tj, "to", ctx_, p, "a destination state name"), p + "/to", layer, false);
    // Left out, these give an immediate cut: no exit time, a blend of 0 seconds and no offset.
    // exitTime is checked and stored even when hasExitTime is false.
    t.hasExitTime = readOr<bool>(tj, "hasExitTime", false, ctx_, p);
    t.exitTime = readOr<float>(tj, "exitTime", 1.0f, ctx_, p);
    if (t.exitTime < 0)
      ctx_.fail(p + "/exitTime", "a normalised time of 0 or more", tj["exitTime"]);
    t.duration = readOr<float>(tj, "duration", 0.0f, ctx_, p);
    if (t.duration < 0) ctx_.fail(p + "/duration", "a blend of 0 seconds or more", tj["duration"]);
    t.offset = readOr<float>(tj, "offset", 0.0f, ctx_, p);
    t.canTransitionToSelf = readOr<bool>(tj, "canTransitionToSelf", false, ctx_, p);
    if (tj.contains("conditions")) {
      const json& cs = tj["conditions"];
      expectArray(cs, ctx_, p + "/conditions", "an array of conditions {param, op, value}");
      for (size_t i = 0; i < cs.size(); ++i)
        t.conditions.push_back(condition(cs[i], p + "/conditions/" + std::to_string(i)));
    }
    return t;
  }

  // Stores the parameter as an index and checks the op against its declared type, so a flag is not
  // tested with a numeric comparison or the reverse. {param: "grounded"} on a bool becomes True
  // with no value; a float needs both, as in {param: "speed", op: "greater", value: 0.1}.
  AnimatorCondition condition(const json& cj, const std::string& p) {
    using Op = AnimatorCondition::Op;
    expectObject(cj, ctx_, p, "a condition {param, op, value}");
    checkKeys(cj, {"param", "op", "value"}, ctx_, p);
    AnimatorCondition c;
    const std::string name =
        read<std::string>(member(cj, "param", ctx_, p, "a parameter name"), ctx_, p + "/param");
    c.parameter = c_.findParameter(name);
    if (c.parameter < 0)
      ctx_.fail(p + "/param", "the name of a declared parameter, not '" + name + "'");
    const AnimatorParameterType type = c_.parameters[c.parameter].type;
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    // A flag may leave out the op and then means "true". A number has no such default, so the
    // empty string sends it to member(), which reports the missing op.
    std::string op = flag && !cj.contains("op") ? "true" : "";
    if (op.empty())
      op = read<std::string>(
          member(cj, "op", ctx_, p, "an op: true, false, equals, notEquals, greater or less"), ctx_,
          p + "/op");
    if (op == "true")
      c.op = Op::True;
    else if (op == "false")
      c.op = Op::False;
    else if (op == "equals")
      c.op = Op::Equals;
    else if (op == "notEquals")
      c.op = Op::NotEquals;
    else if (op == "greater")
      c.op = Op::Greater;
    else if (op == "less")
      c.op = Op::Less;
    else
      ctx_.fail(p + "/op", "true, false, equals, notEquals, greater or less", cj["op"]);
    const bool flagOp = c.op == Op::True || c.op == Op::False;
    // Quoting cj["op"] is fine here: an omitted op became "true" on a flag parameter, which
    // matches, so a mismatch implies the key exists.
    if (flag != flagOp)
      ctx_.fail(p + "/op",
                flag ? "true or false for the flag parameter '" + name + "'"
                     : "equals, notEquals, greater or less for the number parameter '" + name + "'",
                cj["op"]);
    // "false" gets past the flag check above, so triggers need this separate test.
    if (type == AnimatorParameterType::Trigger && c.op != Op::True)
      ctx_.fail(p + "/op", "true for the trigger '" + name + "'", cj["op"]);
    // A value beside true or false is refused instead of ignored, since it would have no effect.
    if (!flagOp)
      c.value =
          read<double>(member(cj, "value", ctx_, p, "a value to compare with"), ctx_, p + "/value");
    else if (cj.contains("value"))
      ctx_.fail(p + "/value", "no value with the op '" + op + "'");
    return c;
  }

  void ikChains(const json& ij, const std::string& p) {
    expectObject(ij, ctx_, p, "an object of goal name to [upper, middle, end] bones");
    // The position in this table is the index into c_.ikChains, so reordering the names would
    // store chains under a different goal.
    static const char* kGoals[kIKGoalCount] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
    for (auto it = ij.begin(); it != ij.end(); ++it) {
      const std::string gp = p + "/" + it.key();
      int goal = -1;
      for (int g = 0; g < kIKGoalCount; ++g)
        if (it.key() == kGoals[g]) goal = g;
      if (goal < 0) ctx_.fail(gp, "a goal LeftFoot, RightFoot, LeftHand or RightHand");
      const json& names = it.value();
      if (!names.is_array() || names.size() != 3)
        ctx_.fail(gp, "three bone names [upper, middle, end]", names);
      for (int k = 0; k < 3; ++k) {
        // A chain may name a bone that no clip animates; bone() then adds it, so it gets an index
        // like the others.
        const int b = bone(read<std::string>(names[k], ctx_, gp + "/" + std::to_string(k)));
        c_.ikChains[goal][k] = b;
        // The solve starts from the clip pose every frame, never from last frame's result.
        c_.drivesRotation[b] = true;
      }
    }
  }

  AnimatorController& c_;
  LoadContext& ctx_;
};

}  // namespace

// Exact, case-sensitive search that returns -1 when nothing matches; callers test for that before
// indexing. Parsed layers hold unique names, so the first match is the sole one.
int AnimatorLayer::findState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::findClip(std::string_view clipName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

// The controller is mutable while the Parser fills it and is handed out as const, so its users can
// share it. Names and values are copied out of doc, which need not outlive the call.
std::shared_ptr<const AnimatorController> AnimatorController::parse(const json& doc,
                                                                    LoadContext& ctx,
                                                                    std::string name) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  Parser(*c, ctx).run(doc);
  return c;
}

// Each call parses the document into a new controller; nothing is cached here. The content path
// goes into the LoadContext that parse() reports errors through.
std::shared_ptr<const AnimatorController> AnimatorController::load(World& world,
                                                                   std::string_view name) {
  Content& content = world.content();
  const json& doc = content.document("animators", name);
  LoadContext ctx(world, content.pathOf("animators", name));
  return parse(doc, ctx, std::string(name));
}

}  // namespace tv

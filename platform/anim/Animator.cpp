/*
 * Plays a controller's state machine on a rig of bones. Setters store parameter values; each
 * advance() moves every layer's clock, takes at most one transition per layer, blends the layers
 * into one pose and writes it to the bones. IK listeners run next so they can set goals from the
 * animated pose, then IK is solved, and last the queued state events are delivered. All run-time
 * state is sized from the loaded asset, so changing the controller goes through reset(), and bones
 * are bound again on the next advance.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

TV_COMPONENT(Animator) {
  t.field("controller", &Animator::controller);
  t.field("speed", &Animator::speed);
  t.field("applyRootMotion", &Animator::applyRootMotion);
}

namespace {

using Type = AnimatorParameterType;

// param() compares these words with the literals the setters and getters pass, so both sides must
// stay spelled alike.
const char* parameterTypeName(Type t) {
  switch (t) {
    case Type::Bool:
      return "bool";
    case Type::Int:
      return "int";
    case Type::Float:
      return "float";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}

// Each plainly named bone is the first descendant of that name met depth first (a node
// before its subtree, its subtree before the next sibling); a name with '/' is a path from
// `root`. One walk serves the whole rig and ends as soon as every bone is found, so a rig
// on a large tree reads only as far as its last bone.
std::vector<GameObject*> findBones(const GameObject& root, const std::vector<std::string>& names) {
  std::vector<GameObject*> found(names.size(), nullptr);
  // Holds indices into `names` still to be found; paths are resolved at once and never enter it.
  std::vector<size_t> left;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].find('/') != std::string::npos)
      found[i] = root.transform().find(names[i]);
    else
      left.push_back(i);
  }
  const auto& top = root.transform().children();
  // The stack is popped from the back, so children go on in reverse to come off in sibling order.
  // The root itself is not a candidate.
  std::vector<GameObject*> todo(top.rbegin(), top.rend());
  while (!left.empty() && !todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    const std::string& name = o->name();
    for (size_t k = 0; k < left.size(); ++k)
      if (names[left[k]] == name) {
        found[left[k]] = o;
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
        // One object fills one entry. If a name is listed twice, the second entry takes the next
        // object of that name.
        break;
      }
    const auto& kids = o->transform().children();
    todo.insert(todo.end(), kids.rbegin(), kids.rend());
  }
  return found;
}

// True when the state's normalised time passed `exit` between prev and cur. A looping
// state with an exit time below 1 offers the exit once per loop, as k + exit.
bool exitReached(float exit, bool loop, float prev, float cur) {
  // Without the once-per-loop rule the exit stays open after it is reached, so a transition still
  // waiting on a condition can leave later.
  if (!loop || exit >= 1) return cur >= exit;
  // Picks the first loop whose exit point is not behind `prev`. With exit 0.75, prev 1.6 and cur
  // 1.8, k is 1 and 1.75 is reached; with prev 1.8, k is 2 and the next chance is 2.75.
  const float k = std::max(0.0f, std::ceil(prev - exit));
  return k + exit <= cur;
}

// Bends upper (a) and middle (b) so the end (c) reaches `target`, keeping the chain in
// its current bending plane. b must be under a and c under b.
void solveTwoBone(Transform& a, Transform& b, const Transform& c, const Vec3& target,
                  float weight) {
  constexpr float kEps = 1e-4f;
  const Vec3 pa = a.position(), pb = b.position(), pc = c.position();
  const float lab = math::magnitude(pb - pa), lbc = math::magnitude(pc - pb);
  // A bone of almost no length has no direction, and its length is a divisor below.
  if (lab < kEps || lbc < kEps) return;
  // Keeps the reach just short of a straight limb: two bones of length 1 and a target 3 away give
  // 1.9999, so the limb points at the target without reaching it.
  const float lat = std::clamp(math::magnitude(target - pa), kEps, lab + lbc - kEps);
  auto angleOf = [](const Vec3& u, const Vec3& v) {
    // Rounding can push the dot product slightly past 1, where acos gives NaN.
    return std::acos(
        std::clamp(glm::dot(math::normalizeSafe(u), math::normalizeSafe(v)), -1.0f, 1.0f));
  };
  const float acAb0 = angleOf(pc - pa, pb - pa);
  const float baBc0 = angleOf(pa - pb, pc - pb);
  const float acAt0 = angleOf(pc - pa, target - pa);
  // The law of cosines gives the angles the triangle needs at the new reach. With both bones and
  // the reach equal to 1, the cosine is 0.5 and both angles are 60 degrees. The rotations below
  // apply only the difference from the present angles.
  const float acAb1 =
      std::acos(std::clamp((lbc * lbc - lab * lab - lat * lat) / (-2 * lab * lat), -1.0f, 1.0f));
  const float baBc1 =
      std::acos(std::clamp((lat * lat - lab * lab - lbc * lbc) / (-2 * lab * lbc), -1.0f, 1.0f));
  Vec3 bendAxis = math::normalizeSafe(glm::cross(pc - pa, pb - pa));
  if (bendAxis == Vec3(0)) {
    // A straight chain has no plane: bend about the upper bone's own right axis.
    bendAxis = math::normalizeSafe(math::projectOnPlane(a.rotation() * kRight, pc - pa));
    // That axis can lie along the limb too; with nothing to bend about, the pose is left as it is.
    if (bendAxis == Vec3(0)) return;
  }
  const Vec3 swingAxis = math::normalizeSafe(glm::cross(pc - pa, target - pa));
  const Quat bendUpper = glm::angleAxis(acAb1 - acAb0, bendAxis);
  const Quat bendMiddle = glm::angleAxis(baBc1 - baBc0, bendAxis);
  // A zero axis means the target already lies on the line from shoulder to end, so only the bend
  // is applied.
  const Quat swing = swingAxis == Vec3(0) ? math::identity() : glm::angleAxis(acAt0, swingAxis);

  // Taken before any change, so a partial weight can blend from the animated pose.
  const Quat aLocal0 = a.localRotation(), bLocal0 = b.localRotation();
  // The middle first, in the original frame; the upper then carries it along.
  b.setRotation(bendMiddle * b.rotation());
  a.setRotation(swing * bendUpper * a.rotation());
  if (weight < 1) {
    // Blended as local rotations, so the middle bone's share is measured against its parent and
    // not counted twice.
    a.setLocalRotation(math::slerp(aLocal0, a.localRotation(), weight));
    b.setLocalRotation(math::slerp(bLocal0, b.localRotation(), weight));
  }
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------

void Animator::Awake() {
  world().system<AnimatorSystem>().add(*this);
  ensureAsset();
}

void Animator::OnDestroy() {
  // findSystem may return null, and then there is no list to leave.
  if (auto* s = world().findSystem<AnimatorSystem>()) s->remove(*this);
}

void Animator::ensureAsset() {
  if (triedLoad_) return;
  // Marked before loading, so an empty name or a load that yields nothing is not tried again on
  // every call.
  triedLoad_ = true;
  if (controller.empty()) return;
  asset_ = world().system<AnimatorSystem>().controller(controller);
  reset();
}

void Animator::setController(const std::string& name) {
  // Fetched before any member changes: if the look-up throws, the old controller stays in use.
  auto next = world().system<AnimatorSystem>().controller(name);
  controller = name;
  triedLoad_ = true;
  asset_ = std::move(next);
  reset();
}

// Returns everything to the asset's defaults, including layer weights set by code, and drops
// events not yet delivered. Listeners and IK goals stay.
void Animator::reset() {
  values_.clear();
  hashes_.clear();
  layers_.clear();
  events_.clear();
  bound_ = false;
  // With no asset the lists stay empty, so layerCount() is 0 and the layer calls fall through to
  // their defaults.
  if (!asset_) return;
  for (const auto& p : asset_->parameters) {
    // values_ and hashes_ run parallel to the asset's parameters; one index serves all three.
    values_.push_back(p.defaultValue);
    hashes_.push_back(StringToHash(p.name));
  }
  const size_t n = asset_->bones.size();
  for (size_t i = 0; i < asset_->layers.size(); ++i) {
    Layer l;
    l.state = asset_->layers[i].defaultState;
    l.weight = asset_->layers[i].weight;
    l.pose.assign(n, BonePose{});
    layers_.push_back(std::move(l));
    // The default state is entered like any other, but listeners hear of it only at the end of the
    // next advance.
    queue(AnimatorStateEvent::Kind::Enter, static_cast<int>(i), layers_.back().state);
  }
}

void Animator::Rebind() {
  // Only marks the rig; the next advance looks the bones up again and takes their pose at that
  // moment as the new rest pose.
  bound_ = false;
}

void Animator::bindBones() {
  bound_ = true;
  const size_t n = asset_->bones.size();
  bones_.assign(n, ObjectHandle());
  // A version that differs from the world's makes writePose refill its pointer cache from the new
  // handles.
  boneObjectsVersion_ = UINT64_MAX;
  rest_.assign(n, BonePose{});
  const std::vector<GameObject*> found = findBones(gameObject(), asset_->bones);
  for (size_t i = 0; i < n; ++i) {
    GameObject* g = found[i];
    if (!g) continue;  // a rig without this bone still plays
    bones_[i] = g;
    // The rest pose is whatever the bones hold now, so binding has to come before the first pose
    // is written.
    rest_[i].rotation = g->transform().localRotation();
    rest_[i].position = g->transform().localPosition();
  }
}

// ---- Parameters --------------------------------------------------------------------

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : name) {
    // The cast keeps bytes above 127 from being sign-extended, so a non-ASCII name hashes alike
    // whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::warnOnce(std::string_view what) const {
  // Behaviours set parameters every step: one line per fault, not one per call.
  if (!warned_.emplace(what).second) return;
  world().log().info(fmt::format("Animator on '{}': {}", gameObject().path(), what));
}

// Gives the index into values_, or -1 after a warning when the name is unknown or the type
// differs; SetBool on a trigger, for instance, is refused. The setters load the asset first, while
// the const getters do not and return a default until it is there.
int Animator::param(std::string_view name, const char* what) const {
  const int i = asset_ ? asset_->findParameter(name) : -1;
  if (i < 0) {
    warnOnce(fmt::format("no parameter '{}' in controller '{}'", name, controller));
    return -1;
  }
  const Type t = asset_->parameters[i].type;
  if (std::string_view(parameterTypeName(t)) != what) {
    warnOnce(fmt::format("parameter '{}' is a {}, not a {}", name, parameterTypeName(t), what));
    return -1;
  }
  return i;
}

int Animator::paramById(int id, const char* what) const {
  for (size_t i = 0; i < hashes_.size(); ++i)
    if (hashes_[i] == id) return param(asset_->parameters[i].name, what);
  warnOnce(fmt::format("no parameter with id {} in controller '{}'", id, controller));
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  ensureAsset();
  // All types share one numeric array: booleans and triggers are held as 1 or 0, so conditionsHold
  // can compare them alike.
  if (int i = param(name, "bool"); i >= 0) values_[i] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = param(name, "bool");
  return i >= 0 && values_[i] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
  ensureAsset();
  if (int i = param(name, "int"); i >= 0) values_[i] = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = param(name, "int");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  ensureAsset();
  if (int i = param(name, "float"); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = param(name, "float");
  return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
  ensureAsset();
  // Stays set until a transition that tests it is taken, ResetTrigger clears it or the animator is
  // reset; setting it twice before then counts once.
  if (int i = param(name, "trigger"); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  ensureAsset();
  if (int i = param(name, "trigger"); i >= 0) values_[i] = 0;
}
void Animator::SetBool(int id, bool value) {
  ensureAsset();
  if (int i = paramById(id, "bool"); i >= 0) values_[i] = value ? 1 : 0;
}
bool Animator::GetBool(int id) const {
  const int i = paramById(id, "bool");
  return i >= 0 && values_[i] != 0;
}
void Animator::SetInteger(int id, int value) {
  ensureAsset();
  if (int i = paramById(id, "int"); i >= 0) values_[i] = value;
}
int Animator::GetInteger(int id) const {
  const int i = paramById(id, "int");
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

// ---- States ------------------------------------------------------------------------

const AnimatorState* Animator::stateOf(int layer, int state) const {
  // Only the layer and a negative state are checked; a state index is expected to come from the
  // same asset.
  if (!asset_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || state < 0)
    return nullptr;
  return &asset_->layers[layer].states[state];
}

// During a blend this is already the state being entered, because startTransition changes the
// layer's state at once; previousStateName gives the one fading out.
std::string_view Animator::currentStateName(int layer) const {
  const AnimatorState* s = stateOf(layer, layer < layerCount() ? layers_[layer].state : -1);
  return s ? std::string_view(s->name) : std::string_view();
}

std::string_view Animator::currentClipName(int layer) const {
  const AnimatorState* s = stateOf(layer, layer < layerCount() ? layers_[layer].state : -1);
  return s ? std::string_view(s->clipName) : std::string_view();
}

bool Animator::IsName(std::string_view stateName, int layer) const {
  // An empty query is refused, since an unknown layer also yields an empty name and would
  // otherwise match.
  return !stateName.empty() && currentStateName(layer) == stateName;
}

float Animator::normalizedTime(int layer) const {
  // Not wrapped at 1: a looping state at 2.25 is a quarter through its third pass.
  return layer >= 0 && layer < layerCount() ? layers_[layer].time : 0.0f;
}

float Animator::currentStateLength(int layer) const {
  const AnimatorState* s = stateOf(layer, layer < layerCount() ? layers_[layer].state : -1);
  return s ? s->length : 0.0f;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].blending;
}

std::string_view Animator::previousStateName(int layer) const {
  if (!isInTransition(layer)) return {};
  // Empty when the blend started from a snapshot, because fromState is then -1.
  const AnimatorState* s = stateOf(layer, layers_[layer].fromState);
  return s ? std::string_view(s->name) : std::string_view();
}

int Animator::layerCount() const {
  return static_cast<int>(layers_.size());
}

void Animator::SetLayerWeight(int layer, float weight) {
  ensureAsset();
  // Layer 0 is refused: advance() uses it as the full-strength base that the others are laid over.
  if (layer > 0 && layer < layerCount()) layers_[layer].weight = math::clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::queue(AnimatorStateEvent::Kind kind, int layer, int state) {
  events_.push_back({kind, layer, state});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  ensureAsset();
  const int s =
      layer >= 0 && layer < layerCount() ? asset_->layers[layer].findState(stateName) : -1;
  if (s < 0) {
    warnOnce(fmt::format("Play: no state '{}' on layer {}", stateName, layer));
    return;
  }
  Layer& l = layers_[layer];
  using K = AnimatorStateEvent::Kind;
  // A blend's source gets its Exit only when the blend ends, so cutting the blend short has to
  // send it here, ahead of the Exit for the current state.
  if (l.blending && l.fromState >= 0) queue(K::Exit, layer, l.fromState);
  queue(K::Exit, layer, l.state);
  l.blending = false;
  l.fromState = -1;
  l.state = s;
  l.time = normalizedTime;
  queue(K::Enter, layer, s);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
  ensureAsset();
  const int s =
      layer >= 0 && layer < layerCount() ? asset_->layers[layer].findState(stateName) : -1;
  if (s < 0) {
    warnOnce(fmt::format("CrossFade: no state '{}' on layer {}", stateName, layer));
    return;
  }
  startTransition(layer, s, duration, 0);
}

void Animator::startTransition(int li, int to, float duration, float offset) {
  using K = AnimatorStateEvent::Kind;
  Layer& l = layers_[li];
  // A blend of no length becomes a jump, which also means layerPose never divides by a zero
  // duration.
  if (duration <= 0) {
    Play(asset_->layers[li].states[to].name, li, offset);
    return;
  }
  if (l.blending) {
    // Interrupted mid-blend: carry on from the pose on screen.
    if (l.fromState >= 0) queue(K::Exit, li, l.fromState);
    // The pose last shown becomes the blend's source; fromState -1 tells layerPose to use it and
    // advance() that there is no source clock to run.
    l.snapshot = l.pose;
    l.fromState = -1;
  } else {
    l.fromState = l.state;
    l.fromTime = l.time;
  }
  l.state = to;
  l.time = offset;
  l.blending = true;
  l.blendElapsed = 0;
  l.blendDuration = duration;
  // Enter is queued as the blend begins and the old state's Exit when it ends, so listeners hear
  // of the new state first.
  queue(K::Enter, li, to);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  using Op = AnimatorCondition::Op;
  // All conditions must hold; an empty list passes, which lets a transition depend on its exit
  // time alone.
  for (const AnimatorCondition& c : t.conditions) {
    const double v = values_[c.parameter];
    bool ok = false;
    switch (c.op) {
      case Op::True:
        ok = v != 0;
        break;
      case Op::False:
        ok = v == 0;
        break;
      case Op::Equals:
        ok = v == c.value;
        break;
      case Op::NotEquals:
        ok = v != c.value;
        break;
      case Op::Greater:
        ok = v > c.value;
        break;
      case Op::Less:
        ok = v < c.value;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// ---- IK ----------------------------------------------------------------------------

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& p) {
  // Goals and weights persist from step to step until they are set again.
  ik_[static_cast<int>(goal)].position = p;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
  ik_[static_cast<int>(goal)].positionWeight = math::clamp01(w);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& q) {
  ik_[static_cast<int>(goal)].rotation = q;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
  ik_[static_cast<int>(goal)].rotationWeight = math::clamp01(w);
}

void Animator::addStateListener(Component& owner, StateListener listener) {
  // The owner is kept as a handle, so advance() can drop the listener once the object is gone.
  stateListeners_.push_back({owner.gameObject().handle(), std::move(listener)});
}

void Animator::addIKListener(Component& owner, IKListener listener) {
  ikListeners_.push_back({owner.gameObject().handle(), std::move(listener)});
}

void Animator::solveIK() {
  for (int g = 0; g < kIKGoalCount; ++g) {
    const IKGoalState& goal = ik_[g];
    const auto& chain = asset_->ikChains[g];
    // A negative first bone means the rig has no chain for this goal; with both weights at 0 the
    // animated limb is left untouched.
    if (chain[0] < 0 || (goal.positionWeight <= 0 && goal.rotationWeight <= 0)) continue;
    GameObject* a = bones_[chain[0]].get();
    GameObject* b = bones_[chain[1]].get();
    GameObject* c = bones_[chain[2]].get();
    if (!a || !b || !c) continue;
    if (goal.positionWeight > 0)
      solveTwoBone(a->transform(), b->transform(), c->transform(), goal.position,
                   goal.positionWeight);
    // Done after the position, because bending the upper bones also turns the end one.
    if (goal.rotationWeight > 0)
      c->transform().setRotation(
          math::slerp(c->transform().rotation(), goal.rotation, goal.rotationWeight));
  }
}

// ---- The step ----------------------------------------------------------------------

void Animator::sampleState(int li, int s, float time, Pose& out) const {
  out.assign(asset_->bones.size(), BonePose{});
  const AnimatorState& st = asset_->layers[li].states[s];
  // A state without a clip leaves every channel unset, so the base layer falls back to the rest
  // pose.
  if (st.clip < 0) return;
  const AnimationClip& clip = asset_->clips[st.clip];
  // At time 2.25 a looping state samples phase 0.25, which in a 2-second clip is 0.5 s; a state
  // that does not loop holds its last pose from 1 on.
  const float phase = st.loop ? math::repeat(time, 1.0f) : math::clamp01(time);
  clip.sample(phase * clip.length, out);
}

void Animator::layerPose(int li, Pose& out) {
  Layer& l = layers_[li];
  if (!l.blending) {
    sampleState(li, l.state, l.time, out);
  } else {
    if (l.fromState >= 0)
      sampleState(li, l.fromState, l.fromTime, from_);
    else
      from_ = l.snapshot;
    sampleState(li, l.state, l.time, to_);
    blendPoses(from_, to_, l.blendElapsed / l.blendDuration, rest_, out);
  }
  // Remembered for startTransition, which takes it as the snapshot if this blend is interrupted.
  l.pose = out;
}

void Animator::writePose(const Pose& pose) {
  // Each handle read costs a look-up; the pointers stay good while no object was made,
  // moved or freed.
  const uint64_t version = world().hierarchyVersion();
  if (boneObjectsVersion_ != version) {
    boneObjects_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) boneObjects_[i] = bones_[i].get();
    boneObjectsVersion_ = version;
  }
  for (size_t i = 0; i < boneObjects_.size(); ++i) {
    GameObject* g = boneObjects_[i];
    if (!g) continue;
    Transform& t = g->transform();
    // Only the channels the asset marks are written, so others stay free for other code. A marked
    // channel that no clip set this step returns to rest instead of keeping an old value.
    if (asset_->drivesRotation[i])
      t.setLocalRotation(pose[i].hasRotation ? pose[i].rotation : rest_[i].rotation);
    if (asset_->drivesPosition[i])
      t.setLocalPosition(pose[i].hasPosition ? pose[i].position : rest_[i].position);
  }
}

void Animator::advance(float dt) {
  ensureAsset();
  if (!asset_) return;
  if (!bound_) bindBones();
  const auto asset = asset_;  // a listener may switch controllers under us
  const float step = dt * speed;
  using K = AnimatorStateEvent::Kind;

  for (int li = 0; li < layerCount(); ++li) {
    Layer& l = layers_[li];
    const AnimatorLayer& def = asset->layers[li];
    const AnimatorState& st = def.states[l.state];
    const float prev = l.time;
    // Time is counted in state lengths: a 0.02 s step at speed 1 adds 0.01 to a 2-second state.
    // The length must not be 0.
    l.time += step * st.speed / st.length;
    if (l.blending) {
      if (l.fromState >= 0) {
        const AnimatorState& from = def.states[l.fromState];
        l.fromTime += step * from.speed / from.length;
      }
      // Measured without sign, so a blend also finishes when the animator plays backwards.
      l.blendElapsed += std::abs(step);
      if (l.blendElapsed + 1e-6f >= l.blendDuration) {
        if (l.fromState >= 0) queue(K::Exit, li, l.fromState);
        l.blending = false;
        l.fromState = -1;
        l.snapshot.clear();
      }
    }
    // The list order is the priority: the first transition that passes is taken and the loop ends,
    // one per layer and step.
    for (const int ti : def.leaving[l.state]) {
      const AnimatorTransition& t = def.transitions[ti];
      // Without this, an any-state transition whose condition stays true would restart its own
      // target every step.
      if (t.from == AnimatorController::kAnyState && t.to == l.state && !t.canTransitionToSelf)
        continue;
      if (t.hasExitTime && !exitReached(t.exitTime, st.loop, prev, l.time)) continue;
      if (!conditionsHold(t)) continue;
      // Triggers are used up only when the transition is taken. Parameters are shared by all
      // layers, so a lower layer taking one hides it from the layers after it.
      for (const AnimatorCondition& c : t.conditions)
        if (asset->parameters[c.parameter].type == Type::Trigger) values_[c.parameter] = 0;
      startTransition(li, t.to, t.duration, t.offset);
      break;
    }
  }

  layerPose(0, final_);
  for (int li = 1; li < layerCount(); ++li) {
    const float w = layers_[li].weight;
    // A layer of no weight is not sampled, though its clock and transitions have already moved on
    // above.
    if (w <= 0) continue;
    layerPose(li, layerOut_);
    for (size_t i = 0; i < final_.size(); ++i) {
      const BonePose& over = layerOut_[i];
      BonePose& base = final_[i];
      // Only channels the upper layer sets cover the base. A base position of 1 under 3 at weight
      // 0.25 gives 1.5; if the base set none, the rest position takes its place.
      if (over.hasRotation) {
        base.rotation =
            math::slerp(base.hasRotation ? base.rotation : rest_[i].rotation, over.rotation, w);
        base.hasRotation = true;
      }
      if (over.hasPosition) {
        const Vec3 from = base.hasPosition ? base.position : rest_[i].position;
        base.position = from + (over.position - from) * w;
        base.hasPosition = true;
      }
    }
  }
  // Written before the IK listeners run, so they and solveIK read the bones as animated this step.
  writePose(final_);

  std::erase_if(ikListeners_, [](const auto& l) { return !l.owner; });
  if (!ikListeners_.empty()) {
    // A copy is walked because a listener may add another; the owner is tested again, as an
    // earlier listener may have destroyed it.
    const auto listeners = ikListeners_;
    for (const auto& l : listeners)
      if (l.owner) l.fn(0);
  }
  // If a listener switched controllers, the bones still belong to the old rig and would not match
  // the new chains, so IK waits for a later step.
  if (asset_ == asset) solveIK();

  if (events_.empty()) return;
  // Taken out of the member before delivery, so a Play or CrossFade called by a listener queues
  // its events for the next step instead of growing the list being walked.
  const auto events = std::move(events_);
  events_.clear();
  std::erase_if(stateListeners_, [](const auto& l) { return !l.owner; });
  const auto listeners = stateListeners_;
  for (const PendingEvent& e : events) {
    // Names are read through the controller held since the step began, so a state listener that
    // switches controllers does not disturb the events still to be delivered.
    const AnimatorState& s = asset->layers[e.layer].states[e.state];
    const AnimatorStateEvent ev{e.kind, e.layer, s.name, s.clipName};
    for (const auto& l : listeners)
      if (l.owner) l.fn(ev);
  }
}

}  // namespace tv

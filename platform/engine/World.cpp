/*
 * Keeps game objects in numbered slots and drives their components and the engine systems through
 * each frame. Callbacks may change the tree while it is being walked, so the risky effects wait:
 * destroy only marks and queues, Start calls collect in startQueue_, and loadScene leaves a name
 * behind. frame() drains the start queue between its phases, then runs endOfFrame, which calls the
 * last hooks and frees the objects, and only after that swaps scenes. The raw pointers in the
 * component lists rely on that order, while slot generations let a stored handle notice that its
 * object is gone.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>

#include "platform/engine/Registry.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/services/Analytics.h"
#include "platform/store/Store.h"

namespace tv {

namespace {

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

template <typename Fn>
void World::forEachSystem(Fn&& fn) {
  // A system made during a phase (first use from a callback) joins from the next phase on;
  // the list walked here is a copy, so the insertion cannot invalidate it.
  std::array<EngineSystem*, kMaxSystems> snapshot{};
  const size_t n = systems_.size();
  // Each entry owns its system through a unique_ptr, so these raw pointers stay good even when an
  // insertion shifts or reallocates systems_.
  for (size_t i = 0; i < n; ++i) snapshot[i] = systems_[i].system.get();
  for (size_t i = 0; i < n; ++i) fn(*snapshot[i]);
}

World::World(WorldOptions options)
    : options_(std::move(options)),
      id_(static_cast<uint32_t>(liveWorlds().size())),
      random_(options_.seed),
      content_(options_.contentDir) {
  // Lands at index id_, because id_ was read from the size of this list. The list starts with a
  // null entry, so the first world gets id 1.
  liveWorlds().push_back(this);
  if (options_.store) {
    store_ = options_.store;
  } else {
    ownedStore_ = Store::open(":memory:", log_);
    store_ = ownedStore_.get();
  }
  // Analytics is handed the whole world, so store_ is set first: store() dereferences it without a
  // check.
  analytics_ = std::make_unique<Analytics>(*this);
  slots_.emplace_back();  // slot 0 is never used, so a zero handle is always empty
}

World::~World() {
  // Objects go before the systems their components talk to.
  for (GameObject* r : roots()) markDestroying(*r);
  // Runs OnDisable and OnDestroy while the systems still exist, and keeps going until no callback
  // queues another destruction.
  endOfFrame();
  slots_.clear();
  systems_.clear();
  // The entry is nulled rather than erased: ids are indexes into this list, so erasing would shift
  // the ids of later worlds.
  liveWorlds()[id_] = nullptr;
}

// ---- Objects ------------------------------------------------------------------------

GameObject& World::newObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Taken only after the branch above, since growing slots_ would leave an earlier reference
  // dangling.
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name));
  ++hierarchyVersion_;
  GameObject& o = *slot.object;
  o.slot_ = index;
  // objectAt returns the object only while this number equals the slot's, and endOfFrame raises
  // the slot's number when the object is freed.
  o.generation_ = slot.generation;
  if (parent) {
    o.transform_.parent_ = parent;
    parent->transform_.children_.push_back(&o);
    // Under an inactive parent the new object starts inactive, so attach does not wake its
    // components; refreshActive does so once the branch is switched on.
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&o);
  }
  return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  return newObject(std::move(name), parent);
}

void World::attach(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = &object;
  // typeid on the reference gives the dynamic class. Both this lookup and the throw come before
  // the object takes the component, so a failure leaves the object's list and the phase lists as
  // they were.
  if (!c.type_) c.type_ = Registry::instance().find(std::type_index(typeid(c)));
  if (!c.type_) throw std::logic_error("component without a registered type");
  object.components_.push_back(std::move(component));
  ++hierarchyVersion_;
  // Hooks run in the order of these lists, which is the order of attachment across the whole
  // world, not tree order.
  if (c.type_->hasFixedUpdate) fixedList_.push_back(&c);
  if (c.type_->hasUpdate) updateList_.push_back(&c);
  if (c.type_->hasLateUpdate) lateList_.push_back(&c);
  // Inside a batch the waking is left to endBatch, and on an inactive object to refreshActive.
  if (batchDepth_ == 0 && object.activeInHierarchy_ && !object.destroying_) wake(c);
}

void World::guard(Component& c, const char* what, const std::function<void()>& fn) {
  // A fault in one behaviour is logged and the frame goes on, as the player must never
  // see a crash from data.
  try {
    fn();
  } catch (const std::exception& e) {
    log_.error(fmt::format("{} of {} on '{}' failed: {}", what, c.typeName(), c.gameObject().path(),
                           e.what()));
  }
}

void World::wake(Component& c) {
  // An object destroyed during its own wake-up (a second keep-alive copy) wakes no further.
  if (c.awoken_ || c.dead_ || c.owner_->destroying_) return;
  // Set before the call, so an Awake that throws or leads back here is not run a second time.
  c.awoken_ = true;
  guard(c, "Awake", [&c] { c.Awake(); });
  // Checked again because Awake itself may have disabled the component, or deactivated or
  // destroyed its object.
  if (c.enabled_ && c.owner_->activeInHierarchy_ && !c.owner_->destroying_) {
    guard(c, "OnEnable", [&c] { c.OnEnable(); });
    queueStart(c);
  }
}

void World::queueStart(Component& c) {
  // The flag keeps one entry per component: switched off and on twice before the next runStarts,
  // it is still queued once. After Start has run, it is not queued again.
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.push_back(&c);
}

void World::runStarts() {
  while (!startQueue_.empty()) {
    std::vector<Component*> queue;
    // Swapping lets a Start wake other components without disturbing the loop below. Their entries
    // land in startQueue_ and are taken by the next pass, so the queue is empty on return.
    queue.swap(startQueue_);
    for (Component* c : queue) {
      c->startQueued_ = false;
      // A component that was disabled in the meantime loses its turn here, but its queued flag is
      // already cleared, so being enabled again puts it back in the queue.
      if (c->dead_ || c->started_ || !c->isActiveAndEnabled() || c->owner_->destroying_) continue;
      c->started_ = true;
      guard(*c, "Start", [c] { c->Start(); });
    }
  }
}

void World::refreshActive(GameObject& o, bool parentActive) {
  const bool now = parentActive && o.activeSelf_;
  // An unchanged state ends the descent. If o is switched off itself, turning its parent on leaves
  // o inactive, and nothing below it has to change.
  if (now == o.activeInHierarchy_) return;
  // Written before the callbacks, because wake reads this flag to decide whether OnEnable may
  // follow Awake.
  o.activeInHierarchy_ = now;
  if (batchDepth_ == 0 && !o.destroying_) {
    // Walked by index with the size read anew, as a callback may attach a component and reallocate
    // the vector.
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (now) {
        if (!c.awoken_) {
          wake(c);
        } else if (c.enabled_) {
          guard(c, "OnEnable", [&c] { c.OnEnable(); });
          queueStart(c);
        }
      } else if (c.awoken_ && c.enabled_) {
        guard(c, "OnDisable", [&c] { c.OnDisable(); });
      }
    }
  }
  // The children as they were, though a callback below may move or destroy some: taken onto
  // one stack shared by the nested calls rather than copied into a list of their own.
  const size_t base = activeStack_.size();
  activeStack_.insert(activeStack_.end(), o.transform_.children_.begin(),
                      o.transform_.children_.end());
  const size_t end = activeStack_.size();
  // Indexed, since nested calls grow the stack and may reallocate it. With children A and B at 0
  // and 1, the three children of A take 2 to 4, and the nested resize back to 2 leaves B in place
  // for the next turn.
  for (size_t i = base; i < end; ++i) refreshActive(*activeStack_[i], now);
  activeStack_.resize(base);
}

// Expects parent_ to hold the new parent already, and restores the rule that an object is in
// roots_ exactly when it has no parent. A root counts as having an active parent.
void World::reparented(GameObject& o) {
  ++hierarchyVersion_;
  auto it = std::find(roots_.begin(), roots_.end(), &o);
  if (o.transform_.parent_) {
    if (it != roots_.end()) roots_.erase(it);
  } else if (it == roots_.end()) {
    roots_.push_back(&o);
  }
  refreshActive(o, o.transform_.parent_ ? o.transform_.parent_->activeInHierarchy_ : true);
}

void World::endBatch(GameObject& root) {
  // Batches nest, and only the outermost end wakes anything, so its root has to cover what the
  // inner ones built.
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> stack{&root};
  std::vector<GameObject*> order;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    const auto& kids = o->transform_.children_;
    // Pushed in reverse so that they pop in order: for children A and B, the whole subtree of A
    // comes before B, and a parent comes before both.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  // Every object of the batch exists before the first Awake runs.
  for (GameObject* o : order) {
    // Tested for each object at its turn, since the Awake of an earlier one may have deactivated
    // or destroyed it.
    if (!o->activeInHierarchy_ || o->destroying_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) wake(*o->components_[i]);
  }
}

GameObject& World::instantiate(std::string_view templateName) {
  SceneBuilder builder(*this);
  return builder.instantiate(templateName, nullptr, nullptr, nullptr);
}

GameObject& World::instantiate(std::string_view templateName, const Vec3& position,
                               const Quat& rotation, GameObject* parent) {
  SceneBuilder builder(*this);
  return builder.instantiate(templateName, &position, &rotation, parent);
}

GameObject& World::spawn(const json& description, const std::string& origin) {
  SceneBuilder builder(*this);
  return builder.spawn(description, origin);
}

void World::destroy(GameObject& object, double delay) {
  if (delay > 0) {
    // The wait runs on scaled game time and is checked only in endOfFrame. At time 10 with a delay
    // of 2, the object goes at the end of the first frame whose time reaches 12; a time scale of 0
    // holds it up. The handle covers an object destroyed sooner by other means.
    delayedDestroys_.push_back({time_.time + delay, object.handle()});
    return;
  }
  markDestroying(object);
}

// Queues only the top object but flags the whole subtree, so that searches, wake-ups and phases
// pass over all of it at once although it is freed later.
void World::markDestroying(GameObject& o) {
  if (o.destroying_) return;
  ++hierarchyVersion_;
  destroyQueue_.push_back(o.handle());
  std::vector<GameObject*> stack{&o};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroying_ = true;
    for (GameObject* c : g->transform_.children_) stack.push_back(c);
  }
}

void World::noteMoved(GameObject& o) {
  Transform& t = o.transform_;
  // The mark stores the round number, so raising moveRound_ in takeMovedWatchers makes all marks
  // stale without visiting any transform.
  if (t.movedMark_ == moveRound_) return;
  t.movedMark_ = moveRound_;
  moved_.push_back(o.handle());
}

void World::collectWatchers(const std::vector<ObjectHandle>& objects,
                            std::vector<TransformWatcher*>& out) {
  // A new round number makes the marks of earlier calls stale, so nothing needs clearing between
  // calls.
  const uint32_t round = ++visitRound_;
  std::vector<Transform*> stack;
  for (const ObjectHandle& h : objects) {
    GameObject* o = h.get();
    if (!o) continue;
    stack.push_back(&o->transform_);
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      // A subtree walked before in this round was walked whole.
      if (t->watchedBelow_ == 0 || t->visitMark_ == round) continue;
      t->visitMark_ = round;
      if (t->watcher_) out.push_back(t->watcher_);
      for (GameObject* c : t->children_)
        if (c->transform_.watchedBelow_ != 0) stack.push_back(&c->transform_);
    }
  }
}

void World::takeMovedWatchers(std::vector<TransformWatcher*>& out) {
  collectWatchers(moved_, out);
  moved_.clear();
  ++moveRound_;
}

void World::dontDestroyOnLoad(GameObject& object) {
  // The mark goes on the root because unloadScene and roots() look at roots only; asking for a
  // child therefore keeps its entire tree.
  object.transform_.root()->keepAlive_ = true;
  ++hierarchyVersion_;
}

GameObject* World::find(std::string_view name) const {
  const size_t slash = name.find('/');
  if (slash != std::string_view::npos) {
    // For "/A/B" the head is "A/B", which is searched again as a path. For "A/B/C" the head is
    // "A", and each active root of that name is asked for "B/C" until one has an active match.
    const std::string_view head = name.substr(slash == 0 ? 1 : 0, slash == 0 ? name.npos : slash);
    if (slash == 0) return find(head);
    for (GameObject* r : roots_) {
      if (r->name_ != head || !r->activeInHierarchy_ || r->destroying_) continue;
      GameObject* g = r->transform_.find(name.substr(slash + 1));
      if (g && g->activeInHierarchy_) return g;
    }
    return nullptr;
  }
  // Roots in roots() order, kept ones first, taken from the top of the stack.
  std::vector<GameObject*>& stack = findStack_;
  stack.clear();
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    if (!(*it)->keepAlive_) stack.push_back(*it);
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    if ((*it)->keepAlive_) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skips the whole subtree, which loses nothing: below an inactive object everything is
    // inactive, and below a doomed one everything is doomed.
    if (!o->activeInHierarchy_ || o->destroying_) continue;
    if (o->name_ == name) return o;
    const auto& kids = o->transform_.children_;
    stack.insert(stack.end(), kids.rbegin(), kids.rend());
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  std::vector<GameObject*> stack;
  const auto rs = roots();
  for (auto it = rs.rbegin(); it != rs.rend(); ++it) stack.push_back(*it);
  // Walks depth first, parents before children, so the result is in tree order and findWithTag can
  // take its front as the first match.
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_ || o->destroying_) continue;
    if (o->tag_ == tag) out.push_back(o);
    const auto& kids = o->transform_.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

GameObject* World::findWithTag(std::string_view tag) const {
  auto all = findAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// Returns a copy, so callers may destroy or reparent roots while looping. Two passes keep the
// order within each group: S1, K1, S2, K2 with K1 and K2 kept gives K1, K2, S1, S2.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (GameObject* r : roots_)
    if (r->keepAlive_) out.push_back(r);
  for (GameObject* r : roots_)
    if (!r->keepAlive_) out.push_back(r);
  return out;
}

// ---- Destruction --------------------------------------------------------------------

void World::destroyNow(GameObject& o) {
  // Copied because a callback may reparent a child during the loop. The hooks run here, children
  // before parents, but no memory is freed.
  const auto kids = o.transform_.children_;
  for (GameObject* k : kids) destroyNow(*k);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // An object queued by itself and again through its parent comes by twice; this keeps its hooks
    // from running twice.
    if (c.dead_) continue;
    if (c.awoken_ && c.enabled_ && o.activeInHierarchy_)
      guard(c, "OnDisable", [&c] { c.OnDisable(); });
    if (c.awoken_) guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
    c.dead_ = true;
  }
  listsDirty_ = true;
}

void World::endOfFrame() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->at <= time_.time) {
      // Expired objects join destroyQueue_, so they go in the same call, through the loop below.
      if (GameObject* g = it->object.get()) markDestroying(*g);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may destroy further objects; these fill the emptied queue and are handled by another
  // pass.
  while (!destroyQueue_.empty()) {
    ++hierarchyVersion_;
    std::vector<ObjectHandle> queue;
    queue.swap(destroyQueue_);
    // The hooks of the whole queue run before anything is freed, so one dying object can still
    // reach another from its OnDestroy.
    for (const ObjectHandle& h : queue)
      if (GameObject* g = h.get()) destroyNow(*g);
    auto dead = [](Component* c) { return c->dead_; };
    // These lists hold raw pointers, so dead components must leave them before the slots below are
    // reset.
    std::erase_if(fixedList_, dead);
    std::erase_if(updateList_, dead);
    std::erase_if(lateList_, dead);
    std::erase_if(startQueue_, dead);
    listsDirty_ = false;
    for (const ObjectHandle& h : queue) {
      // A child queued on its own may already have gone with its parent.
      GameObject* g = h.get();
      if (!g) continue;
      // Unlinked before freeing, or the surviving parent or the root list would keep a dangling
      // pointer.
      if (GameObject* p = g->transform_.parent_) {
        auto& siblings = p->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), g), siblings.end());
      } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end());
      }
      // Free the subtree; children first so no destructor sees a freed parent.
      std::vector<GameObject*> order;
      std::vector<GameObject*> stack{g};
      while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        order.push_back(x);
        for (GameObject* c : x->transform_.children_) stack.push_back(c);
      }
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Slot& slot = slots_[(*it)->slot_];
        // Read before the reset, after which *it points to freed memory.
        const uint32_t index = (*it)->slot_;
        slot.object.reset();
        // Old handles to this slot stop matching from here on. On overflow the count goes from
        // 4294967295 to 1, skipping 0, which an empty handle uses.
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(index);
      }
    }
  }
}

// ---- Scenes -------------------------------------------------------------------------

bool World::sceneExists(std::string_view name) const {
  return Content::validName(name) && content_.exists("scenes", name);
}

void World::loadScene(std::string name) {
  if (!sceneExists(name)) {
    log_.error(fmt::format("scene '{}' does not exist; staying in '{}'", Log::printable(name),
                           sceneName_));
    return;
  }
  // A later request in the same frame replaces an earlier one; frame() picks up whichever name is
  // left.
  pendingScene_ = std::move(name);
}

void World::unloadScene() {
  // Systems hear of the unloading while the scene's objects still exist.
  forEachSystem([&](EngineSystem& s) { s.sceneUnloading(); });
  for (GameObject* r : roots())
    if (!r->keepAlive_) markDestroying(*r);
  endOfFrame();
}

void World::loadSceneNow(const std::string& name) {
  if (!Content::validName(name) || !content_.exists("scenes", name))
    throw ContentError(fmt::format("unknown scene '{}' (no file {})", Log::printable(name),
                                   Log::printable(content_.pathOf("scenes", name))));
  // Fetched before the old scene is touched: if this throws, the objects and sceneName_ stay as
  // they were, and frame() can tell from the name that nothing has to be restored.
  const json& doc = content_.scene(name);
  unloadScene();
  sceneName_ = name;
  sceneSettings_ = doc.contains("settings") ? doc["settings"] : json::object();
  // Without a numeric fixedStep, the step already in force carries over into the new scene.
  if (sceneSettings_.contains("fixedStep") && sceneSettings_["fixedStep"].is_number())
    time_.fixedDeltaTime = sceneSettings_["fixedStep"].get<double>();
  SceneBuilder builder(*this);
  builder.buildScene(doc, content_.pathOf("scenes", name));
  forEachSystem([&](EngineSystem& s) { s.sceneLoaded(); });
  log_.info(fmt::format("scene '{}' loaded", name));
}

void World::releaseUnusedAssets() {
  content_.releaseUnused();
  forEachSystem([&](EngineSystem& s) { s.releaseUnusedAssets(); });
}

// ---- Loop ---------------------------------------------------------------------------

void World::addSystem(const std::type_info& type, int order, std::unique_ptr<EngineSystem> system) {
  // Finds the first entry with a higher order, so equal orders keep their sequence of creation:
  // adding 20 to 10, 20, 30 puts it between 20 and 30.
  auto at = std::find_if(systems_.begin(), systems_.end(),
                         [order](const SystemEntry& e) { return e.order > order; });
  systems_.insert(at, SystemEntry{std::type_index(type), &type, order, std::move(system)});
  if (systems_.size() > kMaxSystems) throw std::logic_error("too many engine systems");
}

// Holds a count and raw pointers into the list, so endOfFrame must not run during a phase.
// loadSceneNow reaches it through unloadScene, which is why a hook should ask through loadScene
// instead.
void World::runPhase(std::vector<Component*>& list, void (Component::*hook)(), const char* what) {
  // Components added during the phase wait for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Tested at each turn, since earlier hooks in the phase may have changed any of this. The
    // started_ test keeps Update from running before Start.
    if (c->dead_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_ ||
        c->owner_->destroying_)
      continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      log_.error(fmt::format("{} of {} on '{}' failed: {}", what, c->typeName(),
                             c->gameObject().path(), e.what()));
    }
  }
}

void World::frame(double frameSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto frameStart = Clock::now();
  timings_ = {};
  log_.setFrame(static_cast<long>(time_.frameCount));
  time_.unscaledDeltaTime = frameSeconds;
  time_.unscaledTime += frameSeconds;
  device_.advance(frameSeconds);
  // A long frame is cut before scaling: with a maximum of 0.1 and a time scale of 0.5, a frame of
  // 0.4 seconds advances the game by 0.05.
  const double scaled = std::min(frameSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = scaled;

  forEachSystem([&](EngineSystem& s) { s.beginFrame(); });
  runStarts();

  accumulator_ += scaled;
  const double step = time_.fixedDeltaTime;
  const double frameTime = time_.time;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried over. The small
  // tolerance accepts a sum that rounding left just short of a step, and the test for a positive
  // step prevents an endless loop.
  while (time_.timeScale > 0 && step > 0 && accumulator_ + 1e-9 >= step) {
    accumulator_ -= step;
    time_.inFixedStep = true;
    time_.fixedTime += step;
    // Fixed callbacks read the fixed clock through the ordinary time; the frame's own time is put
    // back after the loop.
    time_.time = time_.fixedTime;
    runStarts();
    auto t = Clock::now();
    runPhase(fixedList_, &Component::FixedUpdate, "FixedUpdate");
    timings_.fixedCallbacks += secondsSince(t);
    t = Clock::now();
    forEachSystem([&](EngineSystem& s) { s.physicsStep(static_cast<float>(step)); });
    timings_.physics += secondsSince(t);
    t = Clock::now();
    forEachSystem([&](EngineSystem& s) { s.dispatchContacts(); });
    timings_.contacts += secondsSince(t);
    ++time_.fixedStepCount;
    ++timings_.fixedSteps;
    time_.inFixedStep = false;
  }
  time_.time = frameTime + scaled;

  auto t = Clock::now();
  runStarts();
  runPhase(updateList_, &Component::Update, "Update");
  forEachSystem([&](EngineSystem& s) { s.afterUpdate(); });
  // A component made during Update gets its Start here and so takes part in LateUpdate this frame,
  // while its first Update comes in the next one.
  runStarts();
  runPhase(lateList_, &Component::LateUpdate, "LateUpdate");
  forEachSystem([&](EngineSystem& s) { s.afterLateUpdate(); });
  timings_.perFrame = secondsSince(t);

  t = Clock::now();
  forEachSystem([&](EngineSystem& s) { s.render(); });
  timings_.render = secondsSince(t);

  endOfFrame();
  if (pendingScene_) {
    const std::string next = std::move(*pendingScene_);
    // Cleared before loading, so a loadScene call made while the new scene wakes up is kept for
    // the end of the next frame.
    pendingScene_.reset();
    const std::string previous = sceneName_;
    try {
      loadSceneNow(next);
    } catch (const ContentError& e) {
      log_.error(fmt::format("could not load scene '{}': {}", Log::printable(next), e.what()));
      // A scene that broke while being built has already replaced the old one: bring it back.
      if (sceneName_ != previous && !previous.empty()) {
        try {
          loadSceneNow(previous);
        } catch (const ContentError& again) {
          log_.error(fmt::format("could not reload scene '{}': {}", previous, again.what()));
        }
      }
    }
  }
  forEachSystem([&](EngineSystem& s) { s.endFrame(); });
  store_->flush();
  // Edges are cleared after every phase has had its chance to read them.
  input_.clearEdges();
  ++time_.frameCount;
  timings_.total = secondsSince(frameStart);
}

// ---- Scripting ----------------------------------------------------------------------

void World::invoke(std::string_view typeName, std::string_view method, std::optional<int> arg) {
  const ComponentType* type = Registry::instance().find(typeName);
  if (!type) throw std::invalid_argument(fmt::format("unknown component class '{}'", typeName));
  const MethodInfo* m = type->method(method);
  if (!m)
    throw std::invalid_argument(
        fmt::format("component class '{}' has no operation '{}'", typeName, method));
  for (GameObject* r : roots()) {
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy_ || o->destroying_) continue;
      for (const auto& c : o->components_) {
        // Compares the exact registered type, so a component of a derived class does not match.
        if (c->type_ != type || !c->enabled_ || c->dead_) continue;
        // A missing argument is passed as 0. An exception from the operation is logged by guard
        // and does not reach the caller, and the search still ends here.
        guard(*c, m->name.c_str(), [&] { m->call(*c, arg.value_or(0)); });
        return;
      }
      const auto& kids = o->transform_.children_;
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
  }
  throw std::invalid_argument(fmt::format("no active {} to run {} on", typeName, method));
}

bool World::uiScript(std::string_view action, std::string_view name) {
  return uiScriptHandler_ && uiScriptHandler_(action, name);
}

}  // namespace tv

#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Content.h"
#include "platform/engine/ContentDir.h"
#include "platform/engine/Device.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputDevices.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace tv {

class Store;
class Analytics;
class LoadContext;

struct WorldOptions {
  std::string contentDir = shippedContentDir();
  bool headless = true;
  uint32_t seed = 1;
  Store* store = nullptr;  // null: a throwaway store in memory
};

// Cost of each phase of one frame, for the bench.
struct FrameTimings {
  double fixedCallbacks = 0, physics = 0, contacts = 0, perFrame = 0, render = 0, total = 0;
  int fixedSteps = 0;
};

// The engine context: every object, the loop, the clock and the services of one run.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Objects -------------------------------------------------------------------
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A template by name, named "<name>(Clone)", awake before this returns.
  GameObject& instantiate(std::string_view templateName);
  GameObject& instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  // Destruction takes effect at the end of the frame (or after `delay` seconds).
  void destroy(GameObject& object, double delay = 0);
  void dontDestroyOnLoad(GameObject& object);

  // Active objects only; a name with '/' is a path from a root.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <typename T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots())
      if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : roots()) {
      auto v = r->getComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  }
  // The watchers on objects moved by anything but physics since the last call, and on
  // everything below them, each once; for the physics service.
  void takeMovedWatchers(std::vector<TransformWatcher*>& out);
  // The watchers on these objects and below them, each once.
  void collectWatchers(const std::vector<ObjectHandle>& objects,
                       std::vector<TransformWatcher*>& out);

  // Root objects: the kept ones first, then the scene's, in creation order.
  std::vector<GameObject*> roots() const;
  // Changes whenever an object is made, destroyed, kept, moved to another parent or given
  // a component: what was found by walking the tree stays found until it changes.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  GameObject* objectAt(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object.get() : nullptr;
  }

  // ---- Scenes --------------------------------------------------------------------
  // Loads at the end of the current frame. Unknown names are logged and ignored.
  void loadScene(std::string name);
  // Loads now; throws ContentError for an unknown or broken scene.
  void loadSceneNow(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  const json& sceneSettings() const { return sceneSettings_; }
  bool sceneExists(std::string_view name) const;
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  // Builds objects from a JSON object description (as in scenes); used by tests.
  GameObject& spawn(const json& description, const std::string& origin = "<code>");

  // ---- Loop ----------------------------------------------------------------------
  // One frame of `frameSeconds` of wall time.
  void frame(double frameSeconds);
  const FrameTimings& lastTimings() const { return timings_; }

  // ---- Services ------------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Device& device() { return device_; }
  const Device& device() const { return device_; }
  Log& log() { return log_; }
  Store& store() { return *store_; }
  Analytics& analytics() { return *analytics_; }
  Content& content() { return content_; }
  InputDevices& input() { return input_; }
  bool headless() const { return options_.headless; }
  void releaseUnusedAssets();
  // The latest cues of every sound, in order, for the dump. A long session keeps only the
  // last kKept of them and counts the rest, so a ride of hours does not grow without end.
  struct SoundCue {
    std::string source;
    std::string action;
    int64_t frame;
  };
  class SoundCueLog {
   public:
    static constexpr size_t kKept = 10000;
    void push_back(SoundCue cue) {
      if (cues_.size() >= kKept) {
        cues_.pop_front();
        ++dropped_;
      }
      cues_.push_back(std::move(cue));
    }
    size_t size() const { return cues_.size(); }
    const SoundCue& operator[](size_t i) const { return cues_[i]; }
    auto begin() const { return cues_.begin(); }
    auto end() const { return cues_.end(); }
    size_t dropped() const { return dropped_; }

   private:
    std::deque<SoundCue> cues_;
    size_t dropped_ = 0;
  };
  SoundCueLog& soundCues() { return soundCues_; }

  template <typename S>
  S& system() {
    if (auto* s = findSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    addSystem(typeid(S), S::kOrder, std::move(owned));
    return ref;
  }
  template <typename S>
  S* findSystem() const {
    // Comparing type_info addresses first spares a name compare per system on every call.
    for (const auto& e : systems_)
      if (e.info == &typeid(S)) return static_cast<S*>(e.system.get());
    for (const auto& e : systems_)
      if (e.type == std::type_index(typeid(S))) return static_cast<S*>(e.system.get());
    return nullptr;
  }

  // Calls a bindable operation on the first active component of the class, as a debug
  // console would. Throws std::invalid_argument for an unknown class or operation, or
  // when no active component of the class exists.
  void invoke(std::string_view typeName, std::string_view method, std::optional<int> arg);
  // The UI answers scripted presses, releases and clicks of its objects by name.
  using UiScriptHandler = std::function<bool(std::string_view action, std::string_view name)>;
  void setUiScriptHandler(UiScriptHandler handler) { uiScriptHandler_ = std::move(handler); }
  bool uiScript(std::string_view action, std::string_view name);

  // Every handle read goes through here, so it is kept inline.
  static World* byId(uint32_t id) {
    return id < liveWorlds_.size() ? liveWorlds_[id] : nullptr;
  }
  uint32_t id() const { return id_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class ObjectHandle;
  friend class SceneBuilder;
  friend class Transform;

  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct SystemEntry {
    std::type_index type;
    const std::type_info* info;
    int order;
    std::unique_ptr<EngineSystem> system;
  };

  // Handles carry a world id so that a handle kept in a class-wide field outlives its
  // world safely (tests make many worlds in one process). Ids are never reused.
  // Made before any other static and gone after them all, so that a read needs no guard;
  // id 0 names no world.
  static inline std::vector<World*> liveWorlds_;
  static std::vector<World*>& liveWorlds() {
    if (liveWorlds_.empty()) liveWorlds_.push_back(nullptr);
    return liveWorlds_;
  }
  static constexpr size_t kMaxSystems = 32;
  void addSystem(const std::type_info& type, int order, std::unique_ptr<EngineSystem> system);
  template <typename Fn>
  void forEachSystem(Fn&& fn);
  GameObject& newObject(std::string name, GameObject* parent);
  void attach(GameObject& object, std::unique_ptr<Component> component);
  void activateTree(GameObject& object);
  void deactivateTree(GameObject& object);
  void wake(Component& c);
  void queueStart(Component& c);
  void runStarts();
  void refreshActive(GameObject& object, bool parentActive);
  void reparented(GameObject& object);
  void beginBatch() { ++batchDepth_; }
  void endBatch(GameObject& root);
  void markDestroying(GameObject& object);
  void noteMoved(GameObject& object);
  void destroyNow(GameObject& object);
  void endOfFrame();
  void unloadScene();
  void runPhase(std::vector<Component*>& list, void (Component::*hook)(), const char* what);
  void guard(Component& c, const char* what, const std::function<void()>& fn);

  WorldOptions options_;
  uint32_t id_;
  Time time_;
  Random random_;
  Device device_;
  Log log_;
  Content content_;
  InputDevices input_;
  std::unique_ptr<Store> ownedStore_;
  Store* store_ = nullptr;
  std::unique_ptr<Analytics> analytics_;

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  // find's walk, kept between calls so that a walk allocates nothing.
  mutable std::vector<GameObject*> findStack_;
  // refreshActive's children, each call's above those of the call it is nested in.
  std::vector<GameObject*> activeStack_;
  std::vector<SystemEntry> systems_;
  std::vector<Component*> fixedList_, updateList_, lateList_;
  std::vector<Component*> startQueue_;
  std::vector<ObjectHandle> destroyQueue_;
  struct Delayed {
    double at;
    ObjectHandle object;
  };
  std::vector<Delayed> delayedDestroys_;
  // Watched objects moved since physics last asked, each listed once per round.
  std::vector<ObjectHandle> moved_;
  uint32_t moveRound_ = 1;
  uint32_t visitRound_ = 0;
  int batchDepth_ = 0;
  bool listsDirty_ = false;
  uint64_t hierarchyVersion_ = 0;
  double accumulator_ = 0;

  std::string sceneName_;
  json sceneSettings_ = json::object();
  std::optional<std::string> pendingScene_;
  SoundCueLog soundCues_;
  UiScriptHandler uiScriptHandler_;
  FrameTimings timings_;
};

}  // namespace tv

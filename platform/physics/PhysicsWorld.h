#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTransform;
struct btBroadphaseProxy;
struct btDbvtNode;

namespace tv {

class Collider;
class Joint;
class Rigidbody;
class TransformWatcher;
struct BodyRec;
struct ColliderRec;
struct JointRec;
struct MeshShapeData;
struct ObjectWatch;
struct ShapeHolder;
struct TriangleMesh;

// The physics service: one Bullet dynamics world that the colliders, bodies, wheels,
// character controllers and joints of the scene live in. Each fixed step it brings Bullet
// up to date (teleported transforms, kinematic bodies, edited fields), steps it once by the
// fixed step, writes the dynamic bodies' poses back and gathers the contacts; right after,
// dispatchContacts reports them.
//
// Contacts: one report per pair of colliders per step, however many points touch. A pair
// needs a body on at least one side; solid pairs also need a dynamic one (kinematic and
// static solids pass through each other silently), while a trigger reports every collider
// it overlaps. A collider that is disabled reports its exits at the next report; one that
// is destroyed reports them at once, to the survivors only.
//
// Queries see the world as of the last step, plus colliders added since.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr int kOrder = 100;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kFar = 1e5f;  // reach of a ray without a limit

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void physicsStep(float dt) override;
  void dispatchContacts() override;

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);
  // Colliders on these two layers pass through each other and report nothing.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layerCollisionIgnored(int a, int b) const;

  // ---- Queries (trigger volumes are never hit) ----------------------------------------
  // The first collider along the ray. A ray that starts inside a collider passes out of it.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = kFar, uint32_t layerMask = kAllLayers);
  // The same, filling `hit` with RaycastHit::miss() when nothing is hit.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kFar,
               uint32_t layerMask = kAllLayers);
  // The nearest collider along the ray that `accept` takes; the others are seen through.
  std::optional<RaycastHit> raycastFirst(const Vec3& origin, const Vec3& direction,
                                         float maxDistance,
                                         const std::function<bool(const RaycastHit&)>& accept,
                                         uint32_t layerMask = kAllLayers);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = kFar, uint32_t layerMask = kAllLayers);
  // A sphere swept along the ray; colliders it overlaps at the start are skipped.
  std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                       float maxDistance = kFar, uint32_t layerMask = kAllLayers);
  // Colliders overlapping the sphere, each once.
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                       uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = false);

  // Bullet itself, for tools and the benchmark.
  btDiscreteDynamicsWorld& bulletWorld() { return *dynamics_; }
  uint64_t stepCount() const { return steps_; }

  // ---- For the components of this folder ------------------------------------------
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  // A field of a collider in the world was edited; the next step takes it up.
  void colliderEdited(Collider& c);
  void colliderDestroyed(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);
  // Builds what was added or re-attached since the last step.
  void prepare();
  // Brings one body's Bullet state up to its public fields.
  void applyBodySettings(BodyRec& b);
  void teleportBody(BodyRec& b);
  // Wheels and character controllers cast rays that must not see their own body.
  std::optional<RaycastHit> raycastExcluding(const Vec3& origin, const Vec3& direction,
                                             float maxDistance, const BodyRec* exclude,
                                             const btCollisionObject* excludeObject);
  // Sweeps a capsule (upright, world axes) and returns the nearest blocking hit facing it.
  struct SweepHit {
    float fraction = 1;
    Vec3 point{0}, normal{0};
    Collider* collider = nullptr;
  };
  std::optional<SweepHit> sweepCapsule(float radius, float straight, const Vec3& from,
                                       const Vec3& to, const btCollisionObject* exclude);
  // Contacts of a capsule at a place: how far to move it out of each overlap.
  std::vector<std::pair<Vec3, float>> capsulePenetrations(float radius, float straight,
                                                          const Vec3& at,
                                                          const btCollisionObject* exclude);
  void moveControllerObject(ColliderRec& rec);
  std::shared_ptr<MeshShapeData> sharedMeshShape(const std::string& key,
                                                 const std::function<TriangleMesh()>& make);
  static std::shared_ptr<MeshShapeData> makeMeshShape(TriangleMesh mesh);
  Collider* colliderOf(const btCollisionObject* object, int childIndex) const;

 private:
  struct Pair {
    uint64_t key = 0;  // lower id in the high half
    uint32_t a = 0, b = 0;
    bool trigger = false;
    // Collision data, for solid pairs, from a's point of view.
    uint32_t firstPoint = 0, pointCount = 0;
    Vec3 impulse{0};
    Vec3 relativeVelocity{0};
  };
  struct PairPoint {
    Vec3 point, normal;
    float separation;
  };
  struct Event {
    Pair pair;
    int what;
  };
  struct PendingExit {
    uint32_t survivor = 0;
    Collider* gone = nullptr;  // alive until its OnDestroy, which delivers what is left
    bool trigger = false;
  };
  class Filter;

  void flushStructure();
  void queueAttach(ColliderRec& rec);
  void watch(ColliderRec& rec);
  void unwatch(ColliderRec& rec);
  void setPolled(ColliderRec& rec, bool polled);
  void gatherChecks();
  void checkCollider(ColliderRec& rec);
  std::optional<RaycastHit> castRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    uint32_t layerMask, const BodyRec* exclude,
                                    const btCollisionObject* excludeObject,
                                    const std::function<bool(const RaycastHit&)>* accept = nullptr);
  void attach(ColliderRec& rec);
  void detach(ColliderRec& rec);
  void rebuildShape(ColliderRec& rec);
  void rebuildBody(BodyRec& b);
  void addBodyToWorld(BodyRec& b);
  void removeBodyFromWorld(BodyRec& b);
  void addObject(ColliderRec& rec);
  void removeObject(ColliderRec& rec);
  void refreshObject(btCollisionObject& o);
  void buildJoint(JointRec& j);
  void dropJoint(JointRec& j);
  void dropJointsOf(BodyRec& b);
  void syncBeforeStep(float dt);
  void updateWheels(float dt);
  void writeBack();
  void gatherContacts();
  void dropPairsOf(uint32_t id, bool deliverNow);
  void deliverExitNow(const PendingExit& e);
  void deliver(uint32_t receiverId, uint32_t otherId, const Pair& pair, bool fromA, int what);
  void releaseDeadShapes();
  ColliderRec* rec(uint32_t id) const;
  void objectPose(const ColliderRec& rec, btTransform& out) const;
  void sortBodies();
  void rebuildStaticTree();

  // Declared first so that Bullet goes last.
  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  // Removal leaves a hole that the next structure flush closes: erasing each one at once
  // made unloading n colliders cost n squared.
  size_t colliderHoles_ = 0;
  size_t firstColliderHole_ = SIZE_MAX;
  void closeColliderHoles();
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::unordered_map<uint32_t, ColliderRec*> byId_;
  // The body on each object that has one: a collider finds its body by walking up its
  // parents, and scanning every component of each would make a load of n colliders on one
  // object cost n squared.
  std::unordered_map<const GameObject*, BodyRec*> bodyOnObject_;
  std::vector<ColliderRec*> followers_;
  // Each step looks only at colliders that may have changed: those below moved objects,
  // edited ones, and the few that are looked at every step (those of bodies and character
  // controllers, and those without a shape), so a still park costs nothing.
  std::unordered_map<const GameObject*, std::unique_ptr<ObjectWatch>> watches_;
  std::vector<ColliderRec*> polled_;
  std::vector<uint32_t> edited_;
  std::vector<TransformWatcher*> movedWatchers_;
  std::vector<ColliderRec*> checks_;
  // Colliders to (re)attach at the next flush, by id; and objects given a body since, whose
  // colliders may now belong to it.
  std::vector<uint32_t> attachQueue_;
  std::vector<ObjectHandle> newBodies_;
  std::map<std::string, std::weak_ptr<MeshShapeData>> meshes_;
  // Shapes a compound may still point at until its body is rebuilt.
  std::vector<ShapeHolder> deadShapes_;

  std::vector<std::pair<const btDbvtNode*, float>> rayStack_;  // kept for its capacity
  std::vector<Pair> pairs_, previous_;
  std::vector<PairPoint> points_;
  std::vector<PendingExit> pendingExits_;
  std::vector<Event> events_;
  std::vector<std::unique_ptr<Collision>> scratch_;
  int scratchDepth_ = 0;
  uint32_t ignoredLayers_[32] = {};
  Vec3 gravity_{0, -9.81f, 0};
  uint32_t nextId_ = 1;
  uint64_t steps_ = 0;
  // Statics added since the broad phase's tree of still objects was last built whole, and
  // the step of the last one: Bullet moves them into that tree one by one, two steps on.
  size_t staticsAdded_ = 0;
  uint64_t lastStaticAdded_ = 0;
  float lastDt_ = 0;
  bool structureDirty_ = false;
  bool bodiesUnsorted_ = false;
};

}  // namespace tv

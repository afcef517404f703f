/*
 * Keeps a Bullet world in step with the engine's colliders, bodies and joints, reports contacts
 * and answers queries. Registration records a component and marks the structure dirty;
 * flushStructure later builds shapes, then bodies, then joints, and runs before a step and before
 * each query. A step pushes transform and field changes into Bullet, simulates, writes dynamic
 * poses back and gathers the touching pairs. dispatchContacts compares those pairs with the
 * previous report's to make enter, stay and exit calls. Pairs and work queues name colliders by
 * id, so one that has gone since is found missing and skipped.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tv {

static_assert(sizeof(btScalar) == sizeof(float), "the mesh arrays hand Bullet our floats");

namespace {

// Solid contacts count while Bullet keeps them (within its breaking distance); a trigger
// reports only shapes that really overlap it.
constexpr btScalar kTriggerDepth = 0;
enum Phase { kEnter, kStay, kExit };

// Layers wrap at 32, which keeps the shift defined for odd values: layer 33 shares bit 1 with
// layer 1, and -1 lands on bit 31.
uint32_t layerBit(int layer) {
  return 1u << (static_cast<unsigned>(layer) & 31u);
}

// Common engines average friction and bounciness; Bullet multiplies them by default.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Sums the versions from `o` up to the root, or up to but not including `stop`, so a move of any
// object on the way changes the key. The parent pointers are hashed in order, which tells a new
// parent apart from a mere move. When `o` is `stop` itself the loop does not run and the key stays
// {0, 0}.
ChainKey chainKeyOf(const GameObject& o, const GameObject* stop = nullptr) {
  ChainKey k{0, 0};
  for (const GameObject* g = &o; g && g != stop; g = g->transform().parent()) {
    k.versions += g->transform().version();
    k.parents = k.parents * 1000003u + reinterpret_cast<uintptr_t>(g->transform().parent());
  }
  return k;
}

// Bitwise, so that a NaN field does not count as a change on every step.
bool sameKey(const ShapeKey& a, const ShapeKey& b) {
  return std::memcmp(a.data(), b.data(), sizeof(ShapeKey)) == 0;
}

// Within 0.00001 in position, as the length is compared squared. The absolute value is needed
// because q and -q are the same rotation.
bool samePose(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
         std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-7f;
}

int depthOf(const GameObject& o) {
  int d = 0;
  for (const GameObject* g = o.transform().parent(); g; g = g->transform().parent()) ++d;
  return d;
}

// Where a collider's shape sits in the world: its centre, turned with the object.
btTransform shapePose(const Collider& c) {
  const Transform& t = c.transform();
  return toBt(t.transformPoint(c.center), t.rotation());
}

// The body's frame in Bullet has its origin at the centre of mass, while the object's origin may
// lie elsewhere. writeBack undoes this shift, so the two must stay exact opposites.
btTransform objectFrame(const Transform& t, const Vec3& com) {
  const Quat q = t.rotation();
  return toBt(t.position() + q * com, q);
}

// Damping per step as Bullet applies it, v *= (1 - d)^dt, matching v *= 1 / (1 + drag * dt).
btScalar bulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  // With drag 1 and dt 0.02 this gives 1 - 1.02^-50, about 0.628. Bullet then multiplies the
  // velocity by 0.372^0.02, about 0.98, which is 1 / 1.02 as wanted. The result depends on dt, so
  // applyBodySettings runs again when the step length changes.
  return btScalar(1) - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// Moments of inertia about the shape's own axes. Convex shapes are asked for theirs; other shapes
// count as a solid box of the same extents, with m / 12 * (y² + z²) about x and likewise for the
// other axes.
Vec3 diagonalInertia(const btCollisionShape& shape, const Vec3& halfBox, float mass) {
  btVector3 i(0, 0, 0);
  if (shape.isConvex()) {
    shape.calculateLocalInertia(mass, i);
    return toVec3(i);
  }
  const Vec3 s = halfBox * 2.0f;
  return Vec3(s.y * s.y + s.z * s.z, s.x * s.x + s.z * s.z, s.x * s.x + s.y * s.y) * (mass / 12);
}

const Proxy* proxyOf(const btCollisionObject* o) {
  return o ? static_cast<const Proxy*>(o->getUserPointer()) : nullptr;
}

}  // namespace

// Decides which pairs Bullet looks at: never two parts of one body, never two static
// colliders, and solid pairs only when one side can be pushed.
class PhysicsWorld::Filter : public btOverlapFilterCallback {
 public:
  explicit Filter(const PhysicsWorld& w) : w_(w) {}
  // Bullet asks this when two boxes start to overlap, and keeps the pair once admitted. A later
  // change of layer, motion or trigger state therefore takes effect only when the object leaves
  // the broad phase and comes back, which is what the remove and add pairs elsewhere are for.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const Proxy* a = proxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Proxy* b = proxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    // Parts of one body include its followers, which carry the same body pointer in their own
    // proxies.
    if (a->body && a->body == b->body) return false;
    if (a->motion == Motion::Static && b->motion == Motion::Static) return false;
    // Two solids that nothing can push, such as a character controller and a kinematic body, give
    // no pair. A trigger passes this test, so it still notices kinematic bodies and controllers.
    if (!a->trigger && !b->trigger && a->motion != Motion::Dynamic && b->motion != Motion::Dynamic)
      return false;
    return !w_.layerCollisionIgnored(a->layer, b->layer);
  }

 private:
  const PhysicsWorld& w_;
};

// The dispatcher, broad phase and solver are handed over as raw pointers, so they must outlive
// dynamics_.
PhysicsWorld::PhysicsWorld(World& world) : EngineSystem(world) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  // Moved objects look for new pairs all together, tree against tree, once a step, rather
  // than each on its own as it moves (the rider's bones move every step).
  broadphase->m_deferedcollide = true;
  broadphase_ = std::move(broadphase);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), config_.get());
  dynamics_->setGravity(toBt(gravity_));
  // Static colliders sleep, so only moving ones need their boxes refreshed.
  dynamics_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<Filter>(*this);
  dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // These two callbacks are globals in Bullet, so they hold for all physics worlds in the process.
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the systems do; take out whatever is left.
  // Their components are gone by now, so only Bullet is touched here.
  for (auto& j : joints_) dropJoint(*j);
  // removeCollider leaves null entries in the list, and the loop below dereferences each one.
  closeColliderHoles();
  for (auto& c : colliders_) removeObject(*c);
  for (auto& b : bodies_) removeBodyFromWorld(*b);
}

// ---- Settings ---------------------------------------------------------------------------

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  dynamics_->setGravity(toBt(g));
  // Bullet's own setter passes over sleeping bodies, and it knows nothing of bodies not yet added;
  // this loop reaches both. Bodies without useGravity keep their zero gravity.
  for (auto& b : bodies_)
    if (b->body && b->rb->useGravity) b->body->setGravity(toBt(g));
}

// The table is kept symmetric, so layerCollisionIgnored gives the same answer whichever side of a
// pair is named first.
void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  const unsigned ia = static_cast<unsigned>(a) & 31u, ib = static_cast<unsigned>(b) & 31u;
  if (ignore) {
    ignoredLayers_[ia] |= 1u << ib;
    ignoredLayers_[ib] |= 1u << ia;
  } else {
    ignoredLayers_[ia] &= ~(1u << ib);
    ignoredLayers_[ib] &= ~(1u << ia);
  }
  // Existing pairs were admitted under the old rule; Bullet only looks for new pairs when
  // an object moves or is added, so everything goes out and back in.
  closeColliderHoles();
  for (auto& c : colliders_) {
    if (!c->object || !c->object->getBroadphaseHandle()) continue;
    removeObject(*c);
    addObject(*c);
  }
  for (auto& bd : bodies_) {
    if (!bd->inWorld) continue;
    removeBodyFromWorld(*bd);
    addBodyToWorld(*bd);
  }
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
  return (ignoredLayers_[static_cast<unsigned>(a) & 31u] & layerBit(b)) != 0;
}

// ---- Registration -----------------------------------------------------------------------

ColliderRec* PhysicsWorld::rec(uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// Records the collider and queues it, but builds no shape yet: flushStructure does that, once the
// objects around it are in place. A new record already has needsAttach set, so its id goes
// straight into the queue, as queueAttach would take it for queued. Calling this twice has no
// further effect.
void PhysicsWorld::addCollider(Collider& c) {
  if (c.rec_) return;
  auto r = std::make_unique<ColliderRec>();
  r->collider = &c;
  r->owner = &c.gameObject();
  r->id = nextId_++;
  r->role = c.role();
  r->proxy.collider = r.get();
  c.rec_ = r.get();
  byId_[r->id] = r.get();
  r->index = colliders_.size();
  attachQueue_.push_back(r->id);
  watch(*r);
  colliders_.push_back(std::move(r));
  structureDirty_ = true;
}

// The order matters. The pairs go first, while the id still leads to the record; the Bullet
// object, the polled entry and the watch go next, as each refers to the record; the record itself
// is freed last. When the object is being destroyed, exits are delivered at once instead of at the
// next report.
void PhysicsWorld::removeCollider(Collider& c) {
  ColliderRec* r = c.rec_;
  if (!r) return;
  dropPairsOf(r->id, c.gameObject().isDestroying());
  // The body's compound still points at this shape until rebuildBody replaces it, so the shape is
  // parked rather than freed.
  if (r->place == ColliderRec::Place::Child) deadShapes_.push_back(std::move(r->shape));
  detach(*r);
  setPolled(*r, false);
  unwatch(*r);
  byId_.erase(r->id);
  c.rec_ = nullptr;
  if (const size_t at = r->index; at < colliders_.size() && colliders_[at].get() == r) {
    // A hole is left rather than the list closed, so the indices of the other records stay right
    // until closeColliderHoles renumbers them in one pass.
    colliders_[at].reset();  // frees `r`
    ++colliderHoles_;
    firstColliderHole_ = std::min(firstColliderHole_, at);
  }
}

void PhysicsWorld::colliderEdited(Collider& c) {
  // The id is queued, not the record, as the collider may go before gatherChecks reads the list.
  // Repeats do no harm, since the checks are made unique there.
  if (c.rec_) edited_.push_back(c.rec_->id);
}

void PhysicsWorld::watch(ColliderRec& r) {
  // One watcher serves all colliders of an object. It is created with the first of them and taken
  // off the transform with the last, in unwatch.
  auto& w = watches_[r.owner];
  if (!w) {
    w = std::make_unique<ObjectWatch>();
    r.owner->transform().setWatcher(w.get());
  }
  w->colliders.push_back(&r);
}

void PhysicsWorld::unwatch(ColliderRec& r) {
  auto it = watches_.find(r.owner);
  if (it == watches_.end()) return;
  std::erase(it->second->colliders, &r);
  if (!it->second->colliders.empty()) return;
  r.owner->transform().setWatcher(nullptr);
  watches_.erase(it);
}

void PhysicsWorld::setPolled(ColliderRec& r, bool polled) {
  if (r.polled == polled) return;
  r.polled = polled;
  if (polled) {
    r.polledIndex = polled_.size();
    polled_.push_back(&r);
    return;
  }
  ColliderRec* last = polled_.back();
  // The last entry moves into the gap and learns its new place, so removal costs the same however
  // long the list is. When `r` is itself the last entry it is written over itself and then popped.
  polled_[r.polledIndex] = last;
  last->polledIndex = r.polledIndex;
  polled_.pop_back();
}

// Asks for the collider to be placed anew at the next flushStructure. The flag keeps it from
// standing in the queue twice, and attach clears it.
void PhysicsWorld::queueAttach(ColliderRec& r) {
  structureDirty_ = true;
  if (r.needsAttach) return;  // queued already
  r.needsAttach = true;
  attachQueue_.push_back(r.id);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  removeCollider(c);
  // Exits still waiting for the next report would name a collider that is about to go.
  std::vector<PendingExit> now;
  // The matching exits are moved to a list of their own first, because a callback run while
  // delivering them may add to pendingExits_.
  std::erase_if(pendingExits_, [&](const PendingExit& e) {
    if (e.gone != &c) return false;
    now.push_back(e);
    return true;
  });
  for (const PendingExit& e : now) deliverExitNow(e);
}

// Makes a Bullet body with mass 1 and an empty shape, which rebuildBody and applyBodySettings
// replace before it enters the world. That happens at the next flush, since a new record starts
// with compoundDirty set and inWorld clear.
void PhysicsWorld::addBody(Rigidbody& rb) {
  if (rb.rec_) return;
  auto b = std::make_unique<BodyRec>();
  b->rb = &rb;
  b->physics = this;
  b->id = nextId_++;
  b->proxy.body = b.get();
  b->proxy.motion = rb.isKinematic ? Motion::Kinematic : Motion::Dynamic;
  b->empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->empty.get(), btVector3(1, 1, 1));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(&b->proxy);
  // Gyroscopic terms fight per-axis rotation locks; common engines leave them out too.
  b->body->setFlags(b->body->getFlags() & ~(BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT |
                                            BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                            BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY));
  b->body->setSleepingThresholds(0.1f, 0.1f);
  rb.rec_ = b.get();
  // When an object holds two bodies the first one added keeps this entry, and colliders attach to
  // it.
  bodyOnObject_.try_emplace(&rb.gameObject(), b.get());
  bodies_.push_back(std::move(b));
  // Colliders on this object and below may now belong to the new body; no others can.
  newBodies_.push_back(rb.gameObject().handle());
  structureDirty_ = bodiesUnsorted_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  // Joints go first, as their constraints refer to the Bullet body, and the body leaves the world
  // before its record is freed at the end.
  dropJointsOf(*b);
  removeBodyFromWorld(*b);
  // The braces copy the three lists, which the loop needs because detach erases from the
  // originals. Each collider is queued again and joins the next body up, or becomes static when
  // there is none.
  for (auto list : {b->children, b->followers, b->wheels})
    for (ColliderRec* c : list) {
      detach(*c);
      queueAttach(*c);
    }
  rb.rec_ = nullptr;
  if (auto it = bodyOnObject_.find(&rb.gameObject());
      it != bodyOnObject_.end() && it->second == b) {
    bodyOnObject_.erase(it);
    // A second body on the same object (rare) takes over, as the component walk would.
    for (const auto& other : bodies_)
      if (other.get() != b && &other->rb->gameObject() == &rb.gameObject()) {
        bodyOnObject_.emplace(&rb.gameObject(), other.get());
        break;
      }
  }
  std::erase_if(bodies_, [b](const auto& p) { return p.get() == b; });
  structureDirty_ = true;
}

void PhysicsWorld::addJoint(Joint& j) {
  if (j.rec_) return;
  auto r = std::make_unique<JointRec>();
  r->joint = &j;
  j.rec_ = r.get();
  // The constraint is built at the next flush, once the bodies it joins are in the world.
  joints_.push_back(std::move(r));
  structureDirty_ = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
  JointRec* r = j.rec_;
  if (!r) return;
  dropJoint(*r);
  j.rec_ = nullptr;
  std::erase_if(joints_, [r](const auto& p) { return p.get() == r; });
}

// ---- Structure --------------------------------------------------------------------------

void PhysicsWorld::prepare() {
  flushStructure();
}

void PhysicsWorld::closeColliderHoles() {
  if (colliderHoles_ == 0) return;
  // Everything before the first hole keeps its place: a rider replaced at the end of a big
  // park's list leaves the park's colliders untouched.
  const auto first = colliders_.begin() + static_cast<std::ptrdiff_t>(firstColliderHole_);
  // Keeps the order of the survivors, since that order decides the order of insertion into Bullet.
  // Indices change from the first hole on.
  colliders_.erase(std::remove(first, colliders_.end(), nullptr), colliders_.end());
  for (size_t i = firstColliderHole_; i < colliders_.size(); ++i) colliders_[i]->index = i;
  colliderHoles_ = 0;
  firstColliderHole_ = SIZE_MAX;
}

// Brings Bullet up to date with the queued changes, and returns early when there are none.
// Colliders are attached first, as they fill the body lists; bodies are rebuilt and added next;
// joints come last, since buildJoint needs its bodies in the world.
void PhysicsWorld::flushStructure() {
  closeColliderHoles();
  if (!structureDirty_) return;
  if (!newBodies_.empty()) {
    std::vector<TransformWatcher*> below;
    world().collectWatchers(newBodies_, below);
    newBodies_.clear();
    for (TransformWatcher* w : below)
      for (ColliderRec* c : static_cast<ObjectWatch*>(w)->colliders) queueAttach(*c);
  }
  // Cleared before the work rather than after it: attaching and rebuilding can set it again, and
  // such a request must survive to the next flush.
  structureDirty_ = false;
  if (!attachQueue_.empty()) {
    std::vector<ColliderRec*> due;
    due.reserve(attachQueue_.size());
    // An id whose collider has gone gives null and is dropped; one that is attached already has
    // needsAttach clear.
    for (const uint32_t id : attachQueue_)
      if (ColliderRec* c = rec(id); c && c->needsAttach) due.push_back(c);
    attachQueue_.clear();
    // In list order, as Bullet's broadphase is sensitive to the order of insertion.
    std::sort(due.begin(), due.end(),
              [](const ColliderRec* x, const ColliderRec* y) { return x->index < y->index; });
    for (ColliderRec* c : due)
      if (c->needsAttach) attach(*c);
  }
  for (auto& b : bodies_) {
    if (b->compoundDirty) rebuildBody(*b);
    if (!b->inWorld) {
      teleportBody(*b);
      applyBodySettings(*b);
      addBodyToWorld(*b);
    }
  }
  for (auto& j : joints_)
    if (j->dirty) buildJoint(*j);
  if (bodiesUnsorted_) sortBodies();
  releaseDeadShapes();
}

void PhysicsWorld::releaseDeadShapes() {
  // A body still waiting for its rebuild may hold a compound that points at one of these shapes,
  // so they are all kept until no body is waiting.
  if (std::none_of(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->compoundDirty; }))
    deadShapes_.clear();
}

void PhysicsWorld::sortBodies() {
  bodiesUnsorted_ = false;
  for (auto& b : bodies_) b->depth = depthOf(b->rb->gameObject());
  // Parents write their pose back before their children read theirs.
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const auto& x, const auto& y) { return x->depth < y->depth; });
}

// Puts a collider in its place: finds its body, builds its shape and creates the Bullet object
// that the place calls for. Convex solids on a body become children of its compound and get no
// object of their own; triggers and meshes on a body become followers with one; without a body the
// collider is static. Everything from an earlier place is undone first, so it can be called again
// at any time after a change.
void PhysicsWorld::attach(ColliderRec& r) {
  r.needsAttach = false;
  detach(r);
  Collider& c = *r.collider;
  GameObject& o = c.gameObject();
  r.layer = o.layer();
  r.proxy.layer = r.layer;
  r.trigger = r.role == Collider::Role::Shape && c.isTrigger;
  r.proxy.trigger = r.trigger;
  BodyRec* body = nullptr;
  // The nearest object with a body wins, beginning with the collider's own. Controllers run the
  // same search, but their case below ignores the result.
  for (const GameObject* g = &o; g && !body; g = g->transform().parent())
    if (auto it = bodyOnObject_.find(g); it != bodyOnObject_.end()) body = it->second;
  r.scale = o.transform().lossyScale();
  r.shapeKey = c.shapeKey();
  r.key = chainKeyOf(o);
  // A compound not yet rebuilt may still refer to the old shape.
  deadShapes_.push_back(std::move(r.shape));
  r.shape = {};
  if (r.role != Collider::Role::Wheel) c.buildShape(r.scale, *this, r.shape);

  switch (r.role) {
    case Collider::Role::Wheel:
      r.place = ColliderRec::Place::Wheel;
      r.body = body;
      if (body) body->wheels.push_back(&r);
      break;
    case Collider::Role::Controller:
      r.place = ColliderRec::Place::Controller;
      r.proxy.motion = Motion::Kinematic;
      addObject(r);
      break;
    case Collider::Role::Shape:
      if (!r.shape.shape) {
        // With nothing to collide with, the collider keeps no object. It stays polled, so
        // checkCollider queues it again once its shape key changes.
        r.place = ColliderRec::Place::None;
      } else if (body) {
        r.body = body;
        r.proxy.body = body;
        // For a collider on a body the key stops short of the body's object, so the body's own
        // motion does not count as a change, while a shift within the body does.
        r.key = chainKeyOf(o, &body->rb->gameObject());
        // Followers need this too, as rebuildBody is what works out their pose in the body's
        // frame.
        body->compoundDirty = true;
        if (r.trigger || !r.shape.shape->isConvex()) {
          r.place = ColliderRec::Place::Follower;
          r.proxy.motion = Motion::Kinematic;
          body->followers.push_back(&r);
          followers_.push_back(&r);
          addObject(r);
        } else {
          r.place = ColliderRec::Place::Child;
          body->children.push_back(&r);
        }
      } else {
        r.place = ColliderRec::Place::Static;
        r.proxy.motion = Motion::Static;
        addObject(r);
      }
      break;
  }
  // Moves of static colliders arrive through the transform watchers, so they cost nothing while
  // still. Wheels are left out because checkCollider returns at once for them. The rest are looked
  // at each step.
  setPolled(r, r.place != ColliderRec::Place::Static && r.place != ColliderRec::Place::Wheel);
}

// Undoes attach without touching the shape, which the caller may still need to park. A body that
// loses a child or follower is marked for a rebuild. Both steps are harmless on a collider that
// has no place yet.
void PhysicsWorld::detach(ColliderRec& r) {
  auto drop = [&r](std::vector<ColliderRec*>& v) { std::erase(v, &r); };
  switch (r.place) {
    case ColliderRec::Place::Child:
      drop(r.body->children);
      r.body->compoundDirty = true;
      structureDirty_ = true;
      break;
    case ColliderRec::Place::Follower:
      drop(r.body->followers);
      drop(followers_);
      r.body->compoundDirty = true;
      structureDirty_ = true;
      break;
    case ColliderRec::Place::Wheel:
      if (r.body) drop(r.body->wheels);
      break;
    default:
      break;
  }
  // The object must be out of Bullet before the next line frees it.
  removeObject(r);
  r.object.reset();
  r.place = ColliderRec::Place::None;
  r.body = nullptr;
  r.proxy.body = nullptr;
  r.childIndex = -1;
}

// Creates the Bullet object if there is none and enters it into the broad phase. The place, the
// trigger flag and the shape must be set beforehand, as flags, pose and filter group are derived
// from them.
void PhysicsWorld::addObject(ColliderRec& r) {
  if (!r.object) r.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *r.object;
  o.setUserPointer(&r.proxy);
  o.setCollisionShape(r.shape.shape);
  o.setFriction(r.collider->friction);
  o.setRestitution(r.collider->bounciness);
  int flags = 0;
  // Bullet still finds the contacts of such an object, which the reports need, but the solver does
  // not push anything with them.
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (r.place == ColliderRec::Place::Static) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  o.setCollisionFlags(flags);
  btTransform pose;
  objectPose(r, pose);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  // Static colliders sleep: Bullet then skips refreshing their boxes every step.
  o.forceActivationState(r.place == ColliderRec::Place::Static ? ISLAND_SLEEPING
                                                               : DISABLE_DEACTIVATION);
  if (r.place != ColliderRec::Place::Static) {
    dynamics_->addCollisionObject(&o, btBroadphaseProxy::KinematicFilter,
                                  btBroadphaseProxy::AllFilter);
    return;
  }
  // A static collider lives in the broad phase only, as Bullet's own per-step passes over its
  // object list (boxes, islands, kinematic states) have nothing to do for it; rays, sweeps,
  // pairs and contacts all find it through the broad phase.
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(pose, lo, hi);
  o.setBroadphaseHandle(broadphase_->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                 btBroadphaseProxy::StaticFilter,
                                                 btBroadphaseProxy::AllFilter, dispatcher_.get()));
  // Counted for rebuildStaticTree, which waits for additions to stop before it rebuilds the tree.
  ++staticsAdded_;
  lastStaticAdded_ = steps_;
}

void PhysicsWorld::removeObject(ColliderRec& r) {
  btCollisionObject* o = r.object.get();
  btBroadphaseProxy* proxy = o ? o->getBroadphaseHandle() : nullptr;
  if (!proxy) return;
  // Objects that went through addCollisionObject have an index in Bullet's list. Static ones were
  // given a broad phase proxy directly, so their index stays negative and the proxy has to be
  // taken apart by hand, with its pairs first.
  if (o->getWorldArrayIndex() >= 0) {
    dynamics_->removeCollisionObject(o);
    return;
  }
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  broadphase_->destroyProxy(proxy, dispatcher_.get());
  // A null handle marks the object as out of the world, which makes a second call do nothing.
  o->setBroadphaseHandle(nullptr);
}

void PhysicsWorld::refreshObject(btCollisionObject& o) {
  // The pairs stay (they are the same two colliders); their contact algorithms were made
  // for the old shape.
  if (btBroadphaseProxy* h = o.getBroadphaseHandle()) {
    dynamics_->getPairCache()->cleanProxyFromPairs(h, dispatcher_.get());
    dynamics_->updateSingleAabb(&o);
  }
}

void PhysicsWorld::objectPose(const ColliderRec& r, btTransform& out) const {
  const Collider& c = *r.collider;
  // A follower takes the pose of the Bullet body, not of the transform, so that it agrees with the
  // children of the same body.
  if (r.place == ColliderRec::Place::Follower && r.body) {
    out = r.body->body->getWorldTransform() * r.local;
  } else if (r.place == ColliderRec::Place::Controller) {
    // The rotation is left at identity, which keeps the capsule upright however the object is
    // turned.
    out = btTransform(btQuaternion::getIdentity(), toBt(c.transform().transformPoint(c.center)));
  } else {
    out = shapePose(c);
  }
}

// Replaces a shape in place when its kind stays the same, which keeps the object and its pairs. If
// the shape appears, disappears or switches between convex and not, the collider is queued for
// attach instead, which builds it once more in the right place.
void PhysicsWorld::rebuildShape(ColliderRec& r) {
  Collider& c = *r.collider;
  r.scale = c.transform().lossyScale();
  r.shapeKey = c.shapeKey();
  ShapeHolder fresh;
  c.buildShape(r.scale, *this, fresh);
  const bool hadShape = r.shape.shape != nullptr;
  const bool convexBefore = hadShape && r.shape.shape->isConvex();
  if (!fresh.shape || !hadShape || fresh.shape->isConvex() != convexBefore) {
    // Gaining, losing or changing the kind of shape changes where it belongs.
    queueAttach(r);
    return;
  }
  // The old shape must live until the calls below have replaced each pointer to it, in the object
  // or in the body's compound.
  ShapeHolder old = std::move(r.shape);
  r.shape = std::move(fresh);
  if (r.place == ColliderRec::Place::Child) {
    r.body->compoundDirty = true;
    // Rebuilt at once rather than at the next flush, because the compound would otherwise point at
    // the old shape after this function frees it.
    rebuildBody(*r.body);
  } else if (r.object) {
    r.object->setCollisionShape(r.shape.shape);
    if (r.place == ColliderRec::Place::Follower) {
      r.body->compoundDirty = true;
      rebuildBody(*r.body);
    }
    btTransform pose;
    objectPose(r, pose);
    r.object->setWorldTransform(pose);
    refreshObject(*r.object);
  }
  // `old` goes here, after Bullet has let go of it.
}

// Recomputes what a body derives from its colliders: centre of mass, inertia, the compound and the
// local poses, then moves the Bullet body to match. The flag is cleared first, so the calls made
// below do not start a second rebuild. Joints are dropped at the end because their frames were
// measured against the old body frame.
void PhysicsWorld::rebuildBody(BodyRec& b) {
  b.compoundDirty = false;
  Rigidbody& rb = *b.rb;
  const Transform& t = rb.transform();
  const Vec3 objPos = t.position();
  const Quat objRot = t.rotation();
  const Quat inv = glm::inverse(objRot);

  // Centre of mass: given, or the volume-weighted centre of the solid colliders.
  float totalVolume = 0;
  Vec3 weighted{0};
  std::vector<float> volumes;
  for (ColliderRec* c : b.children) {
    // The floor keeps a child without volume from making the total zero, which the shares below
    // divide by.
    const float v = std::max(c->collider->volume(c->scale), 1e-9f);
    volumes.push_back(v);
    totalVolume += v;
    weighted += v * (inv * (c->collider->transform().transformPoint(c->collider->center) - objPos));
  }
  // Volumes 1 and 3 centred at x = 0 and x = 4 put the centre at 12 / 4 = 3. The value is in world
  // units along the object's axes, so scale is already in it and rotation is not.
  b.com = rb.centerOfMass ? *rb.centerOfMass : (totalVolume > 0 ? weighted / totalVolume : Vec3(0));
  const btTransform frame = toBt(objPos + objRot * b.com, objRot);
  const btTransform toLocal = frame.inverse();

  // Inertia per kilogram, each collider weighted by its share of the volume.
  Vec3 inertia{0};
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderRec& c = *b.children[i];
    c.local = toLocal * shapePose(*c.collider);
    c.childIndex = static_cast<int>(i);
    const float share = volumes[i] / totalVolume;
    btVector3 lo, hi;
    c.shape.shape->getAabb(btTransform::getIdentity(), lo, hi);
    const Vec3 own = diagonalInertia(*c.shape.shape, toVec3(hi - lo) * 0.5f, share);
    const glm::mat3 r = glm::mat3_cast(toQuat(c.local.getRotation()));
    const glm::mat3 rotated =
        r * glm::mat3(own.x, 0, 0, 0, own.y, 0, 0, 0, own.z) * glm::transpose(r);
    const Vec3 d = toVec3(c.local.getOrigin());
    // Parallel axis theorem: a part's own inertia, turned into the body's axes, plus its share
    // times the squared distance from each axis. With shares 0.25 and 0.75 lying 3 and 1 away
    // along x, the second term adds 0.25 * 9 + 0.75 * 1 = 3 about y and z and nothing about x.
    // Just the diagonal is kept.
    inertia += Vec3(rotated[0][0], rotated[1][1], rotated[2][2]) +
               share * Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
  }
  if (b.children.empty()) inertia = Vec3(0.1f);  // a body without colliders: a small ball
  // Still per kilogram; applyBodySettings multiplies by the mass. The floor keeps each moment
  // above zero.
  b.inertia = toBt(glm::max(inertia, Vec3(1e-6f)));
  for (ColliderRec* f : b.followers) f->local = toLocal * shapePose(*f->collider);

  // One collider at the centre needs no compound around it.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  btCollisionShape* shape = b.empty.get();
  // No offset and no turn: a rotation whose w is close to 1 or -1 is close to none. A child with
  // either needs the compound to carry its local pose.
  const bool single = b.children.size() == 1 &&
                      b.children[0]->local.getOrigin().length2() < 1e-10f &&
                      std::abs(b.children[0]->local.getRotation().getW()) > 0.999999f;
  if (single) {
    shape = b.children[0]->shape.shape;
  } else if (!b.children.empty()) {
    // Above four children Bullet keeps a tree over them, rather than testing each in turn.
    b.compound = std::make_unique<btCompoundShape>(b.children.size() > 4);
    for (ColliderRec* c : b.children) b.compound->addChildShape(c->local, c->shape.shape);
    shape = b.compound.get();
  }
  const bool wasEmpty = b.body->getCollisionShape() == b.empty.get();
  b.body->setCollisionShape(shape);
  if (!b.children.empty()) {
    b.body->setFriction(b.children[0]->collider->friction);
    b.body->setRestitution(b.children[0]->collider->bounciness);
  }
  const btVector3 v = b.body->getLinearVelocity();
  b.body->setWorldTransform(frame);
  b.body->setInterpolationWorldTransform(frame);
  b.body->setLinearVelocity(v);
  // Noted so that syncBeforeStep does not take the pose just read for a move and teleport the
  // body.
  b.key = chainKeyOf(rb.gameObject());
  if (b.inWorld) {
    if (wasEmpty != (shape == b.empty.get())) {
      // The filter group of a body without colliders differs; Bullet keeps it per proxy.
      removeBodyFromWorld(b);
      addBodyToWorld(b);
    } else {
      refreshObject(*b.body);
    }
  }
  // Forces applyBodySettings past its early return, as the mass properties must be set again from
  // the new inertia. It also skips the centre of mass comparison there, which would otherwise call
  // back into this function.
  b.applied.valid = false;
  applyBodySettings(b);
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) {
      dropJoint(*j);
      structureDirty_ = true;
    }
  // Followers ride at the new frame.
  for (ColliderRec* f : b.followers)
    if (f->object) f->object->setWorldTransform(frame * f->local);
}

void PhysicsWorld::addBodyToWorld(BodyRec& b) {
  if (b.inWorld) return;
  const bool empty = b.body->getCollisionShape() == b.empty.get();
  // Group and mask 0 match nothing, so a body without colliders moves and falls but makes no
  // pairs.
  const int group = empty ? 0 : btBroadphaseProxy::DefaultFilter;
  const int mask = empty ? 0 : btBroadphaseProxy::AllFilter;
  const btVector3 g = b.body->getGravity();
  dynamics_->addRigidBody(b.body.get(), group, mask);
  b.body->setGravity(g);  // adding resets it to the world's
  b.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyRec& b) {
  if (!b.inWorld) return;
  dynamics_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

// Puts the body where its transform says, keeping its velocity. Used when a body first enters the
// world and when something other than physics has moved a dynamic one.
void PhysicsWorld::teleportBody(BodyRec& b) {
  const btTransform frame = objectFrame(b.rb->transform(), b.com);
  b.body->setWorldTransform(frame);
  // Setting both transforms leaves no gap between them, from which Bullet would otherwise read a
  // velocity for a kinematic body.
  b.body->setInterpolationWorldTransform(frame);
  if (b.inWorld) dynamics_->updateSingleAabb(b.body.get());
  // A sleeping body moved into the air would otherwise hang there.
  if (!b.rb->isKinematic) b.body->activate(true);
  b.key = chainKeyOf(b.rb->gameObject());
  for (ColliderRec* f : b.followers)
    if (f->object) f->object->setWorldTransform(frame * f->local);
}

// Copies the public fields of a Rigidbody into Bullet when any differs from what was last applied.
// It is called for each body on each step, so the comparison up front is the usual way out. Before
// the first step, when lastDt_ is not yet set, the world's fixed step serves for the damping.
void PhysicsWorld::applyBodySettings(BodyRec& b) {
  Rigidbody& rb = *b.rb;
  auto& ap = b.applied;
  const int locks = rb.constraints();
  const float dt = lastDt_ > 0 ? lastDt_ : static_cast<float>(world().time().fixedDeltaTime);
  if (ap.valid && ap.mass == rb.mass && ap.drag == rb.drag && ap.angularDrag == rb.angularDrag &&
      ap.dt == dt && ap.useGravity == rb.useGravity && ap.isKinematic == rb.isKinematic &&
      ap.continuous == rb.continuous && ap.constraints == locks &&
      ap.centerOfMass == rb.centerOfMass)
    return;
  // A new centre of mass moves the body's frame, its children and its joints, so the whole body is
  // rebuilt. Storing the value first stops the nested call from coming through here again.
  if (ap.valid && ap.centerOfMass != rb.centerOfMass) {
    ap.centerOfMass = rb.centerOfMass;
    b.compoundDirty = true;
    rebuildBody(b);  // comes back here with fresh inertia
    return;
  }
  btRigidBody& body = *b.body;
  const bool switched = ap.valid && ap.isKinematic != rb.isKinematic;
  const bool wasInWorld = b.inWorld;
  // Filter admitted the existing pairs under the old kind of motion. Taking the body out and
  // adding it at the end, after proxy.motion has changed, has them judged afresh.
  if (switched) removeBodyFromWorld(b);

  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.isKinematic) {
    // Mass 0 gives an infinite inertia, so contacts cannot push the body.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const float m = std::max(rb.mass, 1e-4f);
    // Comparing with the applied mass keeps a bad value from being logged again on each later
    // call.
    if (rb.mass <= 0 && ap.mass != rb.mass)
      world().log().warning(fmt::format("Rigidbody on '{}' has mass {}; using {}",
                                        rb.gameObject().path(), rb.mass, m));
    body.setMassProps(m, b.inertia * m);
    body.setCollisionFlags(flags);
    btVector3 invInertia = body.getInvInertiaDiagLocal();
    // An inverse inertia of 0 means that no torque can turn the body about that local axis.
    if (locks & RigidbodyConstraints::FreezeRotationX) invInertia.setX(0);
    if (locks & RigidbodyConstraints::FreezeRotationY) invInertia.setY(0);
    if (locks & RigidbodyConstraints::FreezeRotationZ) invInertia.setZ(0);
    body.setInvInertiaDiagLocal(invInertia);
    body.updateInertiaTensor();
    // Kinematic bodies carry DISABLE_DEACTIVATION, under which Bullet does not let a body sleep. A
    // dynamic body that still has it goes back to the normal state.
    if (switched || body.getActivationState() == DISABLE_DEACTIVATION) {
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0);
    }
  }
  if (switched) {
    // Leaving or entering kinematic motion starts from rest, as in common engines.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Position locks act along the world's axes, while the rotation locks above act about the body's
  // own.
  body.setLinearFactor(btVector3((locks & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                 (locks & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                 (locks & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  if (locks != ap.constraints) {
    // A new lock also stops motion already under way along or about it.
    const btVector3 lf = body.getLinearFactor();
    body.setLinearVelocity(body.getLinearVelocity() * lf);
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // Into the body's axes, where the locks are defined, and back again after clearing them.
    btVector3 w = basis.transpose() * body.getAngularVelocity();
    if (locks & RigidbodyConstraints::FreezeRotationX) w.setX(0);
    if (locks & RigidbodyConstraints::FreezeRotationY) w.setY(0);
    if (locks & RigidbodyConstraints::FreezeRotationZ) w.setZ(0);
    body.setAngularVelocity(basis * w);
  }
  if (rb.useGravity) {
    // The flag governs whether Bullet gives the body the world's gravity when it is added or when
    // that gravity changes.
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(toBt(gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  body.setDamping(bulletDamping(rb.drag, dt), bulletDamping(rb.angularDrag, dt));
  if (rb.continuous) {
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Half the thinnest side. For half sizes 0.1, 0.2 and 0.5 this is 0.1, so the sweep starts
    // once a step moves the body more than 0.05 and uses a sphere of radius 0.08, which fits
    // inside the shape.
    const float r = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    body.setCcdMotionThreshold(r * 0.5f);
    body.setCcdSweptSphereRadius(r * 0.8f);
  } else {
    body.setCcdMotionThreshold(0);
  }
  b.proxy.motion = rb.isKinematic ? Motion::Kinematic : Motion::Dynamic;
  b.proxy.layer = rb.gameObject().layer();
  ap = {rb.mass,       rb.drag, rb.angularDrag,  dt,  rb.useGravity, rb.isKinematic,
        rb.continuous, locks,   rb.centerOfMass, true};
  if (switched && wasInWorld) addBodyToWorld(b);
}

// ---- Joints -----------------------------------------------------------------------------

void PhysicsWorld::buildJoint(JointRec& j) {
  dropJoint(j);
  Joint& joint = *j.joint;
  auto refuse = [&](const std::string& why) {
    if (j.reported) return;
    j.reported = true;
    world().log().error(fmt::format("{} on '{}' {}; it holds nothing", joint.typeName(),
                                    joint.gameObject().path(), why));
  };
  Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
  if (!own) return refuse("has no Rigidbody on its object");
  BodyRec* a = own->rec_;
  BodyRec* b = nullptr;
  if (!joint.connectedBody.empty()) {
    GameObject* other = joint.connectedBody.get();
    if (!other) return;  // the other side has gone: the joint lets go
    Rigidbody* orb = other->getComponent<Rigidbody>();
    if (!orb) return refuse("is connected to '" + other->path() + "', which has no Rigidbody");
    b = orb->rec_;
    if (!b) return;  // waits for the other body to come back
  }
  if (!a || !a->inWorld || (b && !b->inWorld)) return;
  const Transform& t = joint.transform();
  const btTransform frame = toBt(t.transformPoint(joint.anchor), t.rotation());
  // The same world frame is expressed in each body's own frame, so the pose at this moment becomes
  // the joint's rest pose. Without a second body, frame B is the world pose itself.
  const btTransform frameA = a->body->getWorldTransform().inverse() * frame;
  const btTransform frameB = b ? b->body->getWorldTransform().inverse() * frame : frame;
  j.constraint = joint.build(*a->body, frameA, b ? b->body.get() : nullptr, frameB);
  if (!j.constraint) return;
  j.a = a;
  j.b = b;
  j.dirty = false;
  // Bullet's second argument asks whether to disable collisions between the two bodies, hence the
  // negation.
  dynamics_->addConstraint(j.constraint.get(), !joint.enableCollision);
}

// The constraint leaves the world before it is freed. The joint stays registered and dirty, so
// that buildJoint can make it anew.
void PhysicsWorld::dropJoint(JointRec& j) {
  if (j.constraint) dynamics_->removeConstraint(j.constraint.get());
  j.constraint.reset();
  j.a = j.b = nullptr;
  j.dirty = true;
}

void PhysicsWorld::dropJointsOf(BodyRec& b) {
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) {
      dropJoint(*j);
      structureDirty_ = true;
    }
}

// ---- The step ---------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
  if (dt <= 0) return;
  lastDt_ = dt;
  syncBeforeStep(dt);
  // With 0 substeps Bullet takes dt as a single step of that length and does no interpolation of
  // its own.
  dynamics_->stepSimulation(dt, 0, dt);
  ++steps_;
  rebuildStaticTree();
  writeBack();
  gatherContacts();
}

// Bullet grows its tree of still objects one insertion at a time, which after a scene load
// leaves a tree that every ray and every moving object's pair search wades through. Once a
// load's statics have settled in it, it is built again whole; a few added in play are left
// to Bullet's own gradual upkeep.
void PhysicsWorld::rebuildStaticTree() {
  // New objects start in Bullet's tree of moving ones and pass to the still tree after a couple of
  // steps, which the wait of two steps since the last addition allows for.
  if (staticsAdded_ == 0 || steps_ < lastStaticAdded_ + 2) return;
  auto& broadphase = static_cast<btDbvtBroadphase&>(*broadphase_);
  btDbvt& still = broadphase.m_sets[1];
  // At least 16 additions and at least a quarter of the tree: with 400 leaves it takes 100.
  // Smaller additions are forgotten below and do not build up towards a later rebuild.
  if (staticsAdded_ >= std::max<size_t>(16, static_cast<size_t>(still.m_leaves) / 4)) {
    // Bullet pairs up the last boxes of each branch bottom-up, at the cube of their number:
    // 32 rather than its 128 keeps the rebuild of a large park to a couple of milliseconds.
    still.optimizeTopDown(32);
    broadphase.m_fixedleft = 0;  // nothing left for the gradual upkeep to do
  }
  staticsAdded_ = 0;
}

// Collects the colliders worth looking at in this step: those whose transform moved, those on the
// polled list and those reported through fieldsChanged. One collider can come from all three.
void PhysicsWorld::gatherChecks() {
  checks_.clear();
  movedWatchers_.clear();
  world().takeMovedWatchers(movedWatchers_);
  // The cast relies on each watcher handed back being an ObjectWatch, the kind that watch() sets.
  for (TransformWatcher* w : movedWatchers_)
    for (ColliderRec* r : static_cast<ObjectWatch*>(w)->colliders) checks_.push_back(r);
  checks_.insert(checks_.end(), polled_.begin(), polled_.end());
  for (const uint32_t id : edited_)
    if (ColliderRec* r = rec(id)) checks_.push_back(r);
  edited_.clear();
  // In list order, as a walk over every collider would meet them.
  std::sort(checks_.begin(), checks_.end(),
            [](const ColliderRec* x, const ColliderRec* y) { return x->index < y->index; });
  // unique removes just neighbours, which is enough because sorting by index has put repeats side
  // by side.
  checks_.erase(std::unique(checks_.begin(), checks_.end()), checks_.end());
}

// Takes up a change of a collider's numbers, scale, trigger flag, layer or place.
void PhysicsWorld::checkCollider(ColliderRec& r) {
  Collider& c = *r.collider;
  // One waiting to be attached will have its state read afresh there.
  if (r.place == ColliderRec::Place::Wheel || r.needsAttach) return;
  const bool trigger = r.role == Collider::Role::Shape && c.isTrigger;
  const GameObject& o = *r.owner;
  const GameObject* stop = r.body ? &r.body->rb->gameObject() : nullptr;
  const ChainKey k = chainKeyOf(o, stop);
  if (trigger != r.trigger || o.layer() != r.layer || k.parents != r.key.parents) {
    // A new kind of contact, or perhaps a new body: start its pairs afresh.
    if (trigger != r.trigger) dropPairsOf(r.id, false);
    queueAttach(r);
    return;
  }
  const bool shapeChanged = !sameKey(c.shapeKey(), r.shapeKey);
  if (r.place == ColliderRec::Place::None) {
    if (shapeChanged) queueAttach(r);
    return;
  }
  // The key covers every transform above the collider, but a collider on its body's own
  // object has an empty one, so its scale is looked at outright.
  const bool rescaledOnBody = stop == &o && o.transform().lossyScale() != r.scale;
  if (k == r.key && !shapeChanged && !rescaledOnBody) return;
  // Stored before the work below, so a move that turns out to change nothing is not looked at
  // again next step.
  r.key = k;
  if (shapeChanged || o.transform().lossyScale() != r.scale) {
    rebuildShape(r);
    return;
  }
  switch (r.place) {
    case ColliderRec::Place::Child:
    case ColliderRec::Place::Follower: {
      // Behaviours often set a transform to what it already was; only a real move
      // within the body reshapes it.
      const btTransform local =
          objectFrame(r.body->rb->transform(), r.body->com).inverse() * shapePose(c);
      if (samePose(local, r.local)) break;
      if (r.place == ColliderRec::Place::Follower)
        r.local = local;
      else
        r.body->compoundDirty = true;
      break;
    }
    case ColliderRec::Place::Static:
    case ColliderRec::Place::Controller: {
      btTransform pose;
      objectPose(r, pose);
      r.object->setWorldTransform(pose);
      dynamics_->updateSingleAabb(r.object.get());
      break;
    }
    default:
      break;
  }
}

// Brings Bullet level with the scene before it simulates. The first flush settles what was added
// or removed, so that the checks meet complete records; the second carries out the attachments
// those checks asked for. Bodies follow, then the joints their rebuilds dropped, then the
// followers.
void PhysicsWorld::syncBeforeStep(float dt) {
  flushStructure();

  gatherChecks();
  for (ColliderRec* r : checks_) checkCollider(*r);
  flushStructure();

  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    if (!b.inWorld) continue;
    if (b.compoundDirty) rebuildBody(b);
    applyBodySettings(b);
    Rigidbody& rb = *b.rb;
    const ChainKey k = chainKeyOf(rb.gameObject());
    if (rb.isKinematic) {
      // Moved by its transform: Bullet derives the velocity that pushes others.
      const btTransform frame = objectFrame(rb.transform(), b.com);
      // The interpolation transform is left at the last pose on purpose, unlike in teleportBody:
      // Bullet takes the velocity from the distance between the two.
      b.body->setWorldTransform(frame);
      b.key = k;
    } else if (k != b.key) {
      teleportBody(b);
    }
    // Kept because the solver changes the velocity during the step. gatherContacts uses it for the
    // speed at which two bodies met.
    b.preVelocity = toVec3(b.body->getLinearVelocity());
  }
  flushStructure();  // joints dropped by a rebuilt body come back before the step
  releaseDeadShapes();
  for (ColliderRec* f : followers_)
    f->object->setWorldTransform(f->body->body->getWorldTransform() * f->local);
  updateWheels(dt);
}

void PhysicsWorld::writeBack() {
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    // Sleeping bodies have not moved, and kinematic ones take their pose from the transform, so
    // neither is written back.
    if (!b.inWorld || b.rb->isKinematic || !b.body->isActive()) continue;
    btRigidBody& body = *b.body;
    const btTransform& t = body.getWorldTransform();
    const Quat q = glm::normalize(toQuat(t.getRotation()));
    // The reverse of objectFrame: the object's origin lies q * com away from the centre of mass.
    b.rb->transform().syncFromPhysics(toVec3(t.getOrigin()) - q * b.com, q);
    const int locks = b.applied.constraints;
    if (locks & RigidbodyConstraints::FreezeRotation) {
      // Rounding lets a locked axis creep; take it out again.
      const btMatrix3x3& basis = t.getBasis();
      btVector3 w = basis.transpose() * body.getAngularVelocity();
      if (locks & RigidbodyConstraints::FreezeRotationX) w.setX(0);
      if (locks & RigidbodyConstraints::FreezeRotationY) w.setY(0);
      if (locks & RigidbodyConstraints::FreezeRotationZ) w.setZ(0);
      body.setAngularVelocity(basis * w);
    }
    // Queries before the next step see the body where it now is.
    dynamics_->updateSingleAabb(&body);
    for (ColliderRec* f : b.followers) {
      f->object->setWorldTransform(t * f->local);
      dynamics_->updateSingleAabb(f->object.get());
    }
  }
}

// ---- Contacts ---------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
  const Proxy* p = proxyOf(object);
  if (!p) return nullptr;
  if (p->collider) return p->collider->collider;
  if (!p->body) return nullptr;
  const auto& ch = p->body->children;
  if (ch.size() == 1) return ch[0]->collider;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < ch.size())
    return ch[childIndex]->collider;
  return nullptr;
}

// Turns Bullet's contact points into pairs_, one entry per two touching colliders, sorted by key,
// with their points side by side in points_. One body pair in Bullet can hold several collider
// pairs, and one collider pair can be spread over several manifolds, hence the sort in between.
void PhysicsWorld::gatherContacts() {
  struct Raw {
    uint64_t key;
    uint32_t a, b;
    bool trigger;
    PairPoint point;
    Vec3 impulse;
    const BodyRec *bodyA, *bodyB;
  };
  static thread_local std::vector<Raw> raw;
  raw.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int np = m->getNumContacts();
    if (np == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < np; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = colliderOf(o0, pt.m_index0);
      Collider* c1 = colliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || !c0->rec_ || !c1->rec_) continue;
      const ColliderRec& r0 = *c0->rec_;
      const ColliderRec& r1 = *c1->rec_;
      const bool trigger = r0.trigger || r1.trigger;
      if (trigger && pt.getDistance() > kTriggerDepth) continue;
      // The lower id becomes side a, so a pair has the same key whichever way round Bullet lists
      // it. Ids 7 and 3 give a = 3 and b = 7, with 3 in the upper 32 bits of the key. The normal
      // is flipped to match and points towards a.
      const bool swap = r1.id < r0.id;
      const Vec3 n0 = toVec3(pt.m_normalWorldOnB);  // towards body 0
      const Vec3 normal = swap ? -n0 : n0;
      const Vec3 at = toVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Raw r{};
      r.a = swap ? r1.id : r0.id;
      r.b = swap ? r0.id : r1.id;
      r.key = (static_cast<uint64_t>(r.a) << 32) | r.b;
      r.trigger = trigger;
      r.point = {at, normal, pt.getDistance()};
      r.impulse = normal * pt.getAppliedImpulse();
      r.bodyA = swap ? r1.body : r0.body;
      r.bodyB = swap ? r0.body : r1.body;
      raw.push_back(r);
    }
  }
  // Stable, so the points of one pair keep the order in which Bullet listed them.
  std::stable_sort(raw.begin(), raw.end(),
                   [](const Raw& x, const Raw& y) { return x.key < y.key; });
  pairs_.clear();
  points_.clear();
  auto velocityOf = [](const BodyRec* b) {
    if (!b) return Vec3(0);
    // A kinematic body's velocity is worked out by Bullet during the step, so it is read
    // afterwards; a dynamic one's is taken from before the solver changed it.
    return b->rb->isKinematic ? toVec3(b->body->getLinearVelocity()) : b->preVelocity;
  };
  for (const Raw& r : raw) {
    if (pairs_.empty() || pairs_.back().key != r.key) {
      Pair p;
      p.key = r.key;
      p.a = r.a;
      p.b = r.b;
      p.trigger = r.trigger;
      p.firstPoint = static_cast<uint32_t>(points_.size());
      // The velocity of b as seen from a. deliver turns the sign when it reports to b.
      p.relativeVelocity = velocityOf(r.bodyB) - velocityOf(r.bodyA);
      pairs_.push_back(p);
    }
    Pair& p = pairs_.back();
    p.trigger = p.trigger || r.trigger;
    // Trigger pairs store neither points nor impulse, as their callbacks receive just the other
    // collider.
    if (!r.trigger) {
      points_.push_back(r.point);
      ++p.pointCount;
      p.impulse += r.impulse;
    }
  }
}

// Ends the contacts of a collider that is leaving or changing kind. The exits are copied out
// before the lists are changed, because callbacks may alter those lists. It must run while the id
// is still registered, or there is no collider to name in the exits.
void PhysicsWorld::dropPairsOf(uint32_t id, bool deliverNow) {
  ColliderRec* gone = rec(id);
  std::vector<PendingExit> exits;
  for (const Pair& p : previous_) {
    if (p.a != id && p.b != id) continue;
    exits.push_back({p.a == id ? p.b : p.a, gone ? gone->collider : nullptr, p.trigger});
  }
  auto involves = [id](const Pair& p) { return p.a == id || p.b == id; };
  std::erase_if(previous_, involves);
  std::erase_if(pairs_, involves);
  for (const PendingExit& e : exits) {
    if (!e.gone) continue;
    if (deliverNow)
      deliverExitNow(e);
    else
      pendingExits_.push_back(e);
  }
}

namespace {

void callHooks(GameObject& o, const std::function<void(Component&)>& call) {
  if (o.isDestroying() || !o.activeInHierarchy()) return;
  const auto& list = o.components();
  // By index, with the size read each time, so a callback that adds components does not break the
  // loop.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].get();
    if (!c->awoken()) continue;
    // A callback that throws is logged, and the remaining components still get their call.
    try {
      call(*c);
    } catch (const std::exception& e) {
      o.world().log().error(fmt::format("contact callback of {} on '{}' failed: {}", c->typeName(),
                                        o.path(), e.what()));
    }
  }
}

// The receivers of a collider's contacts: its own object, then its body's object.
void forReceivers(const ColliderRec& r, const std::function<void(Component&)>& call) {
  // Read everything first: a callback may disable the collider and free its record.
  GameObject& own = r.collider->gameObject();
  GameObject* bodyObject = r.body ? &r.body->rb->gameObject() : nullptr;
  callHooks(own, call);
  if (bodyObject && bodyObject != &own) callHooks(*bodyObject, call);
}

Rigidbody* bodyOfRec(const ColliderRec& r) {
  return r.body ? r.body->rb : nullptr;
}

}  // namespace

// Tells the collider that remains about the one that left. It does nothing if the remaining one
// has gone as well. Contacts, impulse and relative velocity stay at their empty defaults.
void PhysicsWorld::deliverExitNow(const PendingExit& e) {
  ColliderRec* s = rec(e.survivor);
  if (!s || !e.gone) return;
  Collider& gone = *e.gone;
  if (e.trigger) {
    forReceivers(*s, [&](Component& c) { c.OnTriggerExit(gone); });
  } else {
    Collision col;
    col.collider = &gone;
    col.rigidbody = gone.attachedRigidbody();
    col.gameObject = &gone.gameObject();
    forReceivers(*s, [&](Component& c) { c.OnCollisionExit(col); });
  }
}

// Reports one event to one side of a pair. Both records are looked up by id at this point, because
// an earlier callback of the same report may have removed either of them.
void PhysicsWorld::deliver(uint32_t receiverId, uint32_t otherId, const Pair& p, bool fromA,
                           int what) {
  ColliderRec* me = rec(receiverId);
  ColliderRec* other = rec(otherId);
  if (!me || !other) return;  // went away during this report
  Collider& mine = *me->collider;
  Collider& theirs = *other->collider;
  if (p.trigger) {
    if (what == kEnter)
      forReceivers(*me, [&](Component& c) { c.OnTriggerEnter(theirs); });
    else if (what == kStay)
      forReceivers(*me, [&](Component& c) { c.OnTriggerStay(theirs); });
    else
      forReceivers(*me, [&](Component& c) { c.OnTriggerExit(theirs); });
    return;
  }
  // Reports reuse their buffers; a report made from inside a callback takes the next one.
  if (static_cast<size_t>(scratchDepth_) == scratch_.size())
    scratch_.push_back(std::make_unique<Collision>());
  // The buffers are held by pointer, so this reference stays good when a nested report makes
  // scratch_ grow. Release hands the buffer back even if something throws.
  Collision& col = *scratch_[scratchDepth_++];
  struct Release {
    int& depth;
    ~Release() { --depth; }
  } release{scratchDepth_};
  col.collider = &theirs;
  col.rigidbody = bodyOfRec(*other);
  col.gameObject = &theirs.gameObject();
  col.relativeVelocity = col.impulse = Vec3(0);
  col.contacts.clear();
  if (what != kExit) {
    // Pairs are stored from the side of a, with normal, velocity and impulse turned for it. For b
    // each of them changes sign, so the normal points towards whichever side receives the report.
    const float sign = fromA ? 1.0f : -1.0f;
    col.relativeVelocity = p.relativeVelocity * sign;
    col.impulse = p.impulse * sign;
    for (uint32_t i = 0; i < p.pointCount; ++i) {
      const PairPoint& pt = points_[p.firstPoint + i];
      col.contacts.push_back({pt.point, pt.normal * sign, pt.separation, &mine, &theirs});
    }
  }
  if (what == kEnter)
    forReceivers(*me, [&](Component& c) { c.OnCollisionEnter(col); });
  else if (what == kStay)
    forReceivers(*me, [&](Component& c) { c.OnCollisionStay(col); });
  else
    forReceivers(*me, [&](Component& c) { c.OnCollisionExit(col); });
}

// Compares the pairs of the last report with the current ones and calls the hooks. Exits put off
// since then go first. The events are copied into a list of their own before the first call for
// them, so callbacks may remove colliders without disturbing the walk.
void PhysicsWorld::dispatchContacts() {
  std::vector<PendingExit> exits;
  exits.swap(pendingExits_);
  for (const PendingExit& e : exits) deliverExitNow(e);

  std::vector<Event> events;
  events.swap(events_);  // kept for its capacity; a nested report would make its own
  events.clear();
  size_t i = 0, j = 0;
  // A merge of two lists sorted by key. With 3-7 and 5-9 before and 3-7 and 4-8 now, it yields
  // stay for 3-7, enter for 4-8 and exit for 5-9.
  while (i < previous_.size() || j < pairs_.size()) {
    if (j == pairs_.size() || (i < previous_.size() && previous_[i].key < pairs_[j].key)) {
      Pair gone = previous_[i++];
      // Its firstPoint refers to an earlier content of points_, so the count is cleared to keep it
      // from being read.
      gone.pointCount = 0;
      events.push_back({gone, kExit});
    } else if (i == previous_.size() || pairs_[j].key < previous_[i].key) {
      events.push_back({pairs_[j++], kEnter});
    } else {
      events.push_back({pairs_[j++], kStay});
      ++i;
    }
  }
  // Done before the callbacks, so that dropPairsOf, when a callback removes a collider, finds the
  // pairs of this report and makes the right exits.
  previous_ = pairs_;
  // Trigger reports go first, so that a collision callback sees the volumes and sensors of
  // the same step (a landing asks whether the board's sensor is touching).
  for (const bool triggers : {true, false}) {
    for (const Event& e : events) {
      if (e.pair.trigger != triggers) continue;
      deliver(e.pair.a, e.pair.b, e.pair, true, e.what);
      deliver(e.pair.b, e.pair.a, e.pair, false, e.what);
    }
  }
  events_.swap(events);
}

// ---- Wheels -----------------------------------------------------------------------------

void PhysicsWorld::updateWheels(float dt) {
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    if (b.wheels.empty() || !b.inWorld) continue;
    WheelCollider::simulate(*this, b, dt);
  }
}

// ---- Queries ----------------------------------------------------------------------------

namespace {

// Judges the objects a ray meets and keeps the nearest hit, or each one when `all` is set.
// Returning m_closestHitFraction unchanged ignores a hit and leaves the ray at its length;
// returning the hit's own fraction shortens it, so that nothing farther is considered.
struct RayQuery : btCollisionWorld::RayResultCallback {
  const PhysicsWorld& w;
  uint32_t mask;
  const BodyRec* excludeBody = nullptr;
  const btCollisionObject* excludeObject = nullptr;
  bool all = false;
  const std::function<bool(const RaycastHit&)>* accept = nullptr;  // null takes every hit
  btVector3 from, to;
  bool found = false;
  RaycastHit best;
  std::vector<RaycastHit> hits;  // every hit, when `all`

  RayQuery(const PhysicsWorld& world, const btVector3& f, const btVector3& t, uint32_t m)
      : w(world), mask(m), from(f), to(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == excludeObject) return false;
    const Proxy* p = proxyOf(o);
    if (!p || p->trigger) return false;
    if (excludeBody && p->body == excludeBody) return false;
    // A body's children may lie on different layers, so for a body the mask is left to
    // addSingleResult, which knows the child.
    if (p->collider && !(mask & layerBit(p->layer))) return false;
    return !accept || acceptsAny(*p);
  }

  // `accept` judges what is hit, not where, so an object it refuses is skipped before
  // Bullet tests its shape (the rider's probes would otherwise test the whole rider).
  bool acceptsAny(const Proxy& p) const {
    // Just the collider, body and object are filled in here; a predicate that read the distance or
    // normal would see defaults.
    const auto takes = [&](Collider* c) {
      RaycastHit h;
      h.collider = c;
      h.rigidbody = p.body ? p.body->rb : nullptr;
      h.gameObject = &c->gameObject();
      return (*accept)(h);
    };
    if (p.collider) return !p.collider->collider || takes(p.collider->collider);
    if (!p.body) return true;
    // One acceptable child is enough to let the ray test the body. Which child it meets is judged
    // again in addSingleResult.
    for (const ColliderRec* child : p.body->children)
      if (child->collider && takes(child->collider)) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound this is the child's index, for a mesh the triangle's. colliderOf sorts that
    // out by looking at the object's own collider first.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = w.colliderOf(r.m_collisionObject, index);
    if (!c || !(mask & layerBit(c->gameObject().layer()))) return m_closestHitFraction;
    RaycastHit h;
    h.distance = static_cast<float>(r.m_hitFraction * (to - from).length());
    h.point = toVec3(from.lerp(to, r.m_hitFraction));
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    h.normal = toVec3(n.length2() > 0 ? n.normalized() : n);
    h.collider = c;
    const Proxy* p = proxyOf(r.m_collisionObject);
    h.rigidbody = p && p->body ? p->body->rb : nullptr;
    h.gameObject = &c->gameObject();
    if (p && p->collider && r.m_localShapeInfo)
      h.triangleIndex = r.m_localShapeInfo->m_triangleIndex;
    // A single collider was judged in the broad phase; a body's children are judged here.
    if (accept && !(p && p->collider) && !(*accept)(h)) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits.push_back(h);
      // The fraction stays where it is, so the walk does not cut off the objects behind this one.
      return m_closestHitFraction;
    }
    best = h;
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// The entry of the segment from + t (to - from), t in [0, 1], into a box, in its own frame:
// false when it misses or starts inside, as Bullet's convex cast reports neither.
bool enterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t,
              btVector3& normal) {
  const btVector3 d = to - from;
  btScalar enter = 0, exit = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to two faces either lies between them all the way or misses the box.
    if (d[i] == 0) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    const btScalar inv = 1 / d[i];
    btScalar near = (-half[i] - from[i]) * inv, far = (half[i] - from[i]) * inv;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      axis = i;
    }
    exit = std::min(exit, far);
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // the start is inside or on the surface
  t = enter;
  normal.setZero();
  // The face that was entered last faces against the ray.
  normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

// The span of the segment from + t d, t in [0, 1], inside a box of the broad phase: the
// nearest t, or a value above `limit` when it misses or lies wholly beyond it.
inline btScalar enterVolume(const btDbvtVolume& v, const btVector3& from, const btVector3& inv,
                            btScalar limit) {
  btScalar enter = 0, exit = limit;
  for (int i = 0; i < 3; ++i) {
    btScalar a = (v.Mins()[i] - from[i]) * inv[i], b = (v.Maxs()[i] - from[i]) * inv[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    exit = std::min(exit, b);
  }
  return enter <= exit ? enter : limit + 1;
}

// A ray through the broad phase's two trees, nearer boxes first and nothing beyond the nearest
// hit so far (Bullet's own walk tests every box along the whole ray). Boxes are answered by
// the slab test above, as Bullet's general convex cast costs thousands of instructions each
// and parks are mostly boxes; every other shape goes to Bullet.
class RayWalk {
 public:
  // The stack is shared between casts to spare an allocation for each. base_ marks where this
  // walk's entries begin, so one started from inside another's callback leaves the outer entries
  // alone.
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& r,
          std::vector<std::pair<const btDbvtNode*, btScalar>>& stack)
      : result_(r), stack_(stack), base_(stack.size()), from_(from), to_(to) {
    fromPose_.setIdentity();
    fromPose_.setOrigin(from);
    toPose_.setIdentity();
    toPose_.setOrigin(to);
    const btVector3 d = to - from;
    // BT_LARGE_FLOAT is finite, so a start lying exactly on a face gives 0 here, where an infinite
    // inverse would give NaN.
    for (int i = 0; i < 3; ++i) inv_[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
  }
  ~RayWalk() { stack_.resize(base_); }  // a ray cast from inside a callback nests its walk

  void walk(const btDbvt& tree) {
    const btDbvtNode* node = tree.m_root;
    if (!node || enterVolume(node->volume, from_, inv_, limit()) > limit()) return;
    while (node) {
      if (node->isleaf()) {
        visit(*static_cast<const btBroadphaseProxy*>(node->data));
        // A hit at the very start cannot be beaten, so the rest of the tree is left.
        if (result_.m_closestHitFraction == 0) break;
        node = next();
        continue;
      }
      const btScalar a = enterVolume(node->childs[0]->volume, from_, inv_, limit());
      const btScalar b = enterVolume(node->childs[1]->volume, from_, inv_, limit());
      // On into the nearer child; the farther one waits its turn.
      const int nearer = b < a ? 1 : 0;
      const btScalar tn = nearer ? b : a, tf = nearer ? a : b;
      // The entry distance is stored with the node, so next() can discard it without opening it if
      // a nearer hit has been found by then.
      if (tf <= limit()) stack_.emplace_back(node->childs[1 - nearer], tf);
      node = tn <= limit() ? node->childs[nearer] : next();
    }
    stack_.resize(base_);
  }

 private:
  btScalar limit() const { return result_.m_closestHitFraction; }

  // The nearest waiting node that may still hold something nearer than the best hit.
  const btDbvtNode* next() {
    while (stack_.size() > base_) {
      const auto [node, enter] = stack_.back();
      stack_.pop_back();
      // Tested again because the limit may have shrunk since the node was put aside.
      if (enter <= limit()) return node;
    }
    return nullptr;
  }

  // Asks the query's filter first, then tests the shape. Boxes are handled in their own frame,
  // where their sides line up with the axes; t is a fraction of the segment, so it needs no
  // conversion on the way back.
  void visit(const btBroadphaseProxy& proxy) {
    auto* o = static_cast<btCollisionObject*>(proxy.m_clientObject);
    if (!result_.needsCollision(o->getBroadphaseHandle())) return;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(fromPose_, toPose_, o, shape, o->getWorldTransform(),
                                      result_);
      return;
    }
    const btTransform& pose = o->getWorldTransform();
    const btTransform inv = pose.inverse();
    btScalar t = 1;
    btVector3 n;
    if (!enterBox(inv * from_, inv * to_,
                  static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, n) ||
        t >= limit())
      return;
    // The normal is turned into world space here, which is what the `true` in the next line tells
    // the query.
    btCollisionWorld::LocalRayResult hit(o, nullptr, pose.getBasis() * n, t);
    result_.addSingleResult(hit, true);
  }

  btCollisionWorld::RayResultCallback& result_;
  std::vector<std::pair<const btDbvtNode*, btScalar>>& stack_;
  const size_t base_;
  btVector3 from_, to_, inv_;
  btTransform fromPose_, toPose_;
};

void walkRay(const btBroadphaseInterface& broadphaseBase,
             std::vector<std::pair<const btDbvtNode*, btScalar>>& stack, const btVector3& from,
             const btVector3& to, btCollisionWorld::RayResultCallback& result) {
  // The cast holds because the constructor makes a btDbvtBroadphase; m_sets[1] is its tree of
  // still objects and m_sets[0] that of moving ones.
  const auto& broadphase = static_cast<const btDbvtBroadphase&>(broadphaseBase);
  RayWalk walk(from, to, result, stack);
  // Still objects first: the ground met there cuts short the walk among the moving ones.
  walk.walk(broadphase.m_sets[1]);
  walk.walk(broadphase.m_sets[0]);
}

}  // namespace

// The common path of the single-hit ray casts. The flush makes colliders added since the last step
// visible to the ray. A zero direction or a distance that is zero, negative or NaN gives no hit,
// and longer distances are cut to kFar.
std::optional<RaycastHit> PhysicsWorld::castRay(
    const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
    const BodyRec* exclude, const btCollisionObject* excludeObject,
    const std::function<bool(const RaycastHit&)>* accept) {
  flushStructure();
  const Vec3 d = math::normalizeSafe(direction);
  if (d == Vec3(0) || !(maxDistance > 0)) return std::nullopt;
  const float reach = std::min(maxDistance, kFar);
  const btVector3 from = toBt(origin), to = toBt(origin + d * reach);
  RayQuery q(*this, from, to, layerMask);
  q.excludeBody = exclude;
  q.excludeObject = excludeObject;
  q.accept = accept;
  walkRay(*broadphase_, rayStack_, from, to, q);
  if (!q.found) return std::nullopt;
  return q.best;
}

std::optional<RaycastHit> PhysicsWorld::raycastExcluding(const Vec3& origin, const Vec3& direction,
                                                         float maxDistance, const BodyRec* exclude,
                                                         const btCollisionObject* excludeObject) {
  return castRay(origin, direction, maxDistance, kAllLayers, exclude, excludeObject);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, uint32_t layerMask) {
  return castRay(origin, direction, maxDistance, layerMask, nullptr, nullptr);
}

std::optional<RaycastHit> PhysicsWorld::raycastFirst(
    const Vec3& origin, const Vec3& direction, float maxDistance,
    const std::function<bool(const RaycastHit&)>& accept, uint32_t layerMask) {
  return castRay(origin, direction, maxDistance, layerMask, nullptr, nullptr, &accept);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask) {
  auto h = raycast(origin, direction, maxDistance, layerMask);
  // On a miss `hit` is overwritten too, so a result from an earlier call does not linger in it.
  hit = h ? *h : RaycastHit::miss();
  return h.has_value();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, uint32_t layerMask) {
  flushStructure();
  const Vec3 d = math::normalizeSafe(direction);
  if (d == Vec3(0) || !(maxDistance > 0)) return {};
  const float reach = std::min(maxDistance, kFar);
  const btVector3 from = toBt(origin), to = toBt(origin + d * reach);
  RayQuery q(*this, from, to, layerMask);
  q.all = true;
  walkRay(*broadphase_, rayStack_, from, to, q);
  // Hits arrive in the order of the tree walk, which is only roughly by distance.
  std::stable_sort(q.hits.begin(), q.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return q.hits;
}

namespace {

// The query for moving shapes. It keeps the nearest hit that passes its tests, and leaves hits on
// triggers, on the excluded object and on masked layers out.
struct SweepQuery : btCollisionWorld::ConvexResultCallback {
  const PhysicsWorld& w;
  uint32_t mask;
  const btCollisionObject* exclude = nullptr;
  btVector3 motion{0, 0, 0};
  bool facingOnly = false;  // skip surfaces the sweep moves away from
  btScalar skipBelow = -1;  // above 0: hits at the very start are overlaps, not hits
  Collider* collider = nullptr;
  btVector3 point, normal;

  SweepQuery(const PhysicsWorld& world, uint32_t m) : w(world), mask(m) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == exclude) return false;
    const Proxy* p = proxyOf(o);
    if (!p || p->trigger) return false;
    return !p->collider || (mask & layerBit(p->layer));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // Fractions are not negative, so the default of -1 skips nothing. sphereCast sets a tiny
    // positive value to leave out what the sphere overlaps at the start.
    if (r.m_hitFraction <= skipBelow) return m_closestHitFraction;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal points away from the surface, so a product of zero or more means moving along it
    // or off it. A capsule resting against a wall can thereby slide along it instead of being
    // stopped at once.
    if (facingOnly && n.dot(motion) >= 0) return m_closestHitFraction;
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = w.colliderOf(r.m_hitCollisionObject, index);
    if (!c || !(mask & layerBit(c->gameObject().layer()))) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;
    normal = n.length2() > 0 ? n.normalized() : n;
    return r.m_hitFraction;
  }
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius,
                                                   const Vec3& direction, float maxDistance,
                                                   uint32_t layerMask) {
  flushStructure();
  const Vec3 d = math::normalizeSafe(direction);
  if (d == Vec3(0) || !(maxDistance > 0)) return std::nullopt;
  const float reach = std::min(maxDistance, kFar);
  // Bullet needs a sphere with some size, so a zero or negative radius becomes 0.0001.
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + d * reach));
  SweepQuery q(*this, layerMask);
  q.skipBelow = 1e-6f;
  dynamics_->convexSweepTest(&sphere, from, to, q);
  if (!q.collider) return std::nullopt;
  RaycastHit h;
  // The distance travelled by the sphere's centre, not the distance to the point of contact.
  h.distance = q.m_closestHitFraction * reach;
  h.point = toVec3(q.point);
  h.normal = toVec3(q.normal);
  h.collider = q.collider;
  h.rigidbody = q.collider->rec_ && q.collider->rec_->body ? q.collider->rec_->body->rb : nullptr;
  h.gameObject = &q.collider->gameObject();
  return h;
}

// Sweeps an upright capsule and returns the nearest surface that stands against the motion.
// `straight` is the length of the cylinder between the two round ends, as btCapsuleShape takes it,
// and the positions are those of the capsule's centre. The fraction returned is of the way from
// `from` to `to`.
std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweepCapsule(float radius, float straight,
                                                                 const Vec3& from, const Vec3& to,
                                                                 const btCollisionObject* exclude) {
  flushStructure();
  // So short a motion has no usable direction for the facing test.
  if (glm::distance(from, to) < 1e-7f) return std::nullopt;
  btCapsuleShape capsule(radius, straight);
  SweepQuery q(*this, kAllLayers);
  q.exclude = exclude;
  q.facingOnly = true;
  q.motion = toBt(to - from);
  dynamics_->convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), toBt(from)),
                             btTransform(btQuaternion::getIdentity(), toBt(to)), q);
  if (!q.collider) return std::nullopt;
  return SweepHit{q.m_closestHitFraction, toVec3(q.point), toVec3(q.normal), q.collider};
}

namespace {

// Gathers what touches a probe shape standing still. `found` names each collider once, while
// `pushes` gets an entry per contact point, so one collider can add several.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
  const PhysicsWorld& w;
  const btCollisionObject* self;
  const btCollisionObject* exclude = nullptr;
  uint32_t mask;
  bool triggers;
  std::vector<Collider*> found;
  std::vector<std::pair<Vec3, float>> pushes;  // normal towards the query shape, depth

  OverlapQuery(const PhysicsWorld& world, const btCollisionObject* s, uint32_t m, bool t)
      : w(world), self(s), mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || o == exclude) return false;
    const Proxy* p = proxyOf(o);
    if (!p || (p->trigger && !triggers)) return false;
    return !p->collider || (mask & layerBit(p->layer));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    // Bullet also reports points that are close but not yet touching; their distance is positive.
    if (cp.getDistance() > 0) return 0;
    const bool selfFirst = w0->getCollisionObject() == self;
    const btCollisionObject* other =
        selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = w.colliderOf(other, selfFirst ? i1 : i0);
    if (!c || !(mask & layerBit(c->gameObject().layer()))) return 0;
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    // Bullet's normal points towards the first object. It is flipped when the probe comes second,
    // so a push along it moves the probe out.
    const btVector3 n = selfFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    pushes.emplace_back(toVec3(n), -cp.getDistance());
    return 0;
  }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius,
                                                   uint32_t layerMask, bool includeTriggers) {
  flushStructure();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is a local object that is not added to the world, so other queries and the step do
  // not see it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapQuery q(*this, &probe, layerMask, includeTriggers);
  dynamics_->contactTest(&probe, q);
  return q.found;
}

// The places where an upright capsule at `at` is sunk into solids, as directions and depths by
// which it could be pushed out. Triggers are left out, and `exclude` lets a caller leave out an
// object of its own.
std::vector<std::pair<Vec3, float>> PhysicsWorld::capsulePenetrations(
    float radius, float straight, const Vec3& at, const btCollisionObject* exclude) {
  flushStructure();
  btCapsuleShape capsule(radius, straight);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(at)));
  OverlapQuery q(*this, &probe, kAllLayers, false);
  q.exclude = exclude;
  dynamics_->contactTest(&probe, q);
  return q.pushes;
}

void PhysicsWorld::moveControllerObject(ColliderRec& r) {
  if (!r.object) return;
  btTransform pose;
  objectPose(r, pose);
  r.object->setWorldTransform(pose);
  if (r.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(r.object.get());
  // Noting the new key keeps the next checkCollider from treating this move as one it still has to
  // carry over.
  r.key = chainKeyOf(r.collider->gameObject());
}

// ---- Meshes -----------------------------------------------------------------------------

std::shared_ptr<MeshShapeData> PhysicsWorld::makeMeshShape(TriangleMesh mesh) {
  auto d = std::make_shared<MeshShapeData>();
  d->mesh = std::move(mesh);
  if (d->mesh.indices.size() < 3 || d->mesh.vertices.empty()) return d;
  d->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(d->mesh.indices.size() / 3), reinterpret_cast<int*>(d->mesh.indices.data()),
      static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(d->mesh.vertices.size()),
      &d->mesh.vertices[0].x, static_cast<int>(sizeof(Vec3)));
  d->shape = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true);
  return d;
}

// Gives colliders with the same key one mesh between them. The cache holds weak references, so a
// mesh is freed with its last user, and entries of freed meshes are swept out on each call. `make`
// runs just when there is no live mesh under the key.
std::shared_ptr<MeshShapeData> PhysicsWorld::sharedMeshShape(
    const std::string& key, const std::function<TriangleMesh()>& make) {
  std::erase_if(meshes_, [](const auto& e) { return e.second.expired(); });
  if (auto it = meshes_.find(key); it != meshes_.end())
    if (auto d = it->second.lock()) return d;
  auto d = makeMeshShape(make());
  meshes_[key] = d;
  return d;
}

}  // namespace tv

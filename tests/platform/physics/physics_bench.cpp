// Cost of one fixed step of a park-sized world, through our physics layer and through
// plain Bullet calls on the same world, and the ratio between them.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 0.02f;
constexpr int kStatics = 200;  // the park of the single-world figures
constexpr int kBones = 15;
// Both constructors run this many steps, so timing starts on a scene that has had 2 simulated
// seconds to settle, and the step counters stand at 100 by then.
constexpr int kWarmup = 100;

// The park: a floor and `count - 1` boxes of varied size on a square grid around the rider.
struct Piece {
  tv::Vec3 position, size;
};
// The floor comes first, with its top at y = 0. For count = 200 the grid side is ceil(14.14) = 15,
// giving cells from -7 to 7. Cells are 9 apart, and the extra 4.5 in z keeps the rider's start
// clear: the longest box reaches 4 from its centre, so none touches z = 0.
std::vector<Piece> park(int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  std::vector<Piece> out{{{0, -0.5f, 0}, {200, 1, 200}}};
  for (int i = 1; i < count; ++i) {
    const int gx = i % side - side / 2, gz = i / side - side / 2;
    // Sizes cycle through 1 to 4; a centre at half the height rests each box on the floor.
    const float s = 1 + static_cast<float>(i % 4);
    out.push_back({{gx * 9.0f, s * 0.5f, gz * 9.0f + 4.5f}, {s, s, 2 * s}});
  }
  return out;
}

// Bone i sits above the board and sways a little each step, as an animation would.
tv::Vec3 bonePose(int i, int step) {
  const float t = static_cast<float>(step) * kDt;
  return {0.1f * std::sin(t * 3 + static_cast<float>(i)), 0.3f + 0.1f * static_cast<float>(i),
          0.05f * std::cos(t * 2 + static_cast<float>(i))};
}
// A back-and-forth push keeps the rider awake and sliding.
float pushAt(int step) {
  // The peak of 400 on a mass of 75 is about 5.3 m/s². The sine argument grows by 0.04 a step, so
  // one full swing takes about 157 steps.
  return 400 * std::sin(static_cast<float>(step) * kDt * 2);
}

// The rider's six probes, as its controller casts them each step.
struct Probe {
  tv::Vec3 offset, dir;
  float reach;
};
// Both worlds add the offset unrotated and turn only the direction with the rider. Keep the two
// loops alike, or their ray counts and costs stop being comparable.
const Probe kProbes[6] = {{{0, 0.2f, 0}, {0, -1, 0}, 20}, {{0, 0.7f, 0}, {0, 0, 1}, 0.4f},
                          {{0, 1, 0}, {0, 0, 1}, 1},      {{0, 1, 0}, {0, -1, 0}, 2},
                          {{0, 0.7f, 0}, {0, -1, 0}, 1},  {{0, 0, 0}, {0, -1, 0}, 10}};

// Gives the rider a component that listens for lasting contacts, so delivering callbacks is part
// of the measured cost.
class StayCounter : public tv::Component {
 public:
  int stays = 0;
  void OnCollisionStay(const tv::Collision&) override { ++stays; }
};
TV_COMPONENT(StayCounter) {}

// Our layer: a World holding components, stepped through PhysicsWorld.
class OurWorld {
 public:
  explicit OurWorld(int statics = kStatics) {
    using nlohmann::json;
    for (const Piece& p : park(statics))
      world_.spawn(json{
          {"name", "Piece"},
          {"position", {p.position.x, p.position.y, p.position.z}},
          {"components", {{{"type", "BoxCollider"}, {"size", {p.size.x, p.size.y, p.size.z}}}}}});
    json bones = json::array();
    for (int i = 0; i < kBones; ++i) {
      const tv::Vec3 b = bonePose(i, 0);
      bones.push_back({{"name", "Bone"},
                       {"position", {b.x, b.y, b.z}},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                         {{"type", "CapsuleCollider"}, {"radius", 0.04}, {"height", 0.09}}}}});
    }
    rider_ = &world_.spawn(json{{"name", "Rider"},
                                {"position", {0, 0.1, 0}},
                                {"components",
                                 {{{"type", "Rigidbody"}, {"mass", 75}, {"freezeRotationZ", true}},
                                  {{"type", "BoxCollider"}, {"size", {0.4, 0.2, 1}}},
                                  {{"type", "StayCounter"}}}},
                                {"children", bones}});
    physics_ = &world_.system<tv::PhysicsWorld>();
    body_ = rider_->getComponent<tv::Rigidbody>();
    // The step indexes this list up to kBones, so the rider must have at least that many children,
    // and they should be the bones alone.
    for (tv::GameObject* c : rider_->transform().children()) bones_.push_back(c);
    for (int i = 0; i < kWarmup; ++i) step();
  }

  // Same order as RawWorld::step: pose the bones, cast the probes from the rider's pose before the
  // step, push, simulate. Changing the order in one world only would make the two runs diverge.
  void step() {
    for (int i = 0; i < kBones; ++i) bones_[i]->transform().setLocalPosition(bonePose(i, n_));
    const tv::Vec3 at = rider_->transform().position();
    const tv::Quat q = rider_->transform().rotation();
    for (const Probe& p : kProbes)
      hits_ += physics_->raycast(at + p.offset, q * p.dir, p.reach).has_value();
    body_->AddForce({0, 0, pushAt(n_)});
    physics_->physicsStep(kDt);
    // Contacts are handed out by a separate call after the simulation, so it has to be made here
    // for its cost to be counted.
    physics_->dispatchContacts();
    ++n_;
  }
  int hits() const { return hits_; }

 private:
  tv::World world_;
  tv::GameObject* rider_ = nullptr;
  tv::Rigidbody* body_ = nullptr;
  tv::PhysicsWorld* physics_ = nullptr;
  std::vector<tv::GameObject*> bones_;
  int n_ = 0, hits_ = 0;
};

// The same world written against Bullet directly, with the settings our layer gives it
// (static objects asleep, no forced box updates, friction 0.6, angular damping of drag
// 0.05, the rotation lock as a zero inverse inertia, no gyroscopic term), so that the two
// simulate alike and only our layer's own cost differs.
class RawWorld {
 public:
  // Bullet boxes take half extents, so the rider's 0.4 x 0.2 x 1 becomes 0.2, 0.1, 0.5. A Bullet
  // capsule's height covers only the cylinder between the caps: 0.01 + 2 * 0.04 gives the 0.09
  // used in OurWorld.
  explicit RawWorld(int statics = kStatics)
      : dispatcher_(&config_),
        world_(&dispatcher_, &broadphase_, &solver_, &config_),
        riderShape_(btVector3(0.2f, 0.1f, 0.5f)),
        boneShape_(0.04f, 0.01f) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // With this off, Bullet refreshes the bounding boxes of active objects only, which is why the
    // statics are put to sleep and the bones are kept from sleeping.
    world_.setForceUpdateAllAabbs(false);
    for (const Piece& p : park(statics)) {
      auto shape = std::make_unique<btBoxShape>(
          btVector3(p.size.x * 0.5f, p.size.y * 0.5f, p.size.z * 0.5f));
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape.get());
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                       btVector3(p.position.x, p.position.y, p.position.z)));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      o->setFriction(0.6f);
      o->forceActivationState(ISLAND_SLEEPING);
      // The mask leaves out the static group, so no pairs form between two park pieces.
      world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      // The vectors may reallocate while growing, but the shapes and objects stay where they are
      // on the heap, so the raw pointers held by Bullet remain valid.
      shapes_.push_back(std::move(shape));
      statics_.push_back(std::move(o));
    }
    btVector3 inertia;
    riderShape_.calculateLocalInertia(75, inertia);
    rider_ = std::make_unique<btRigidBody>(75, nullptr, &riderShape_, inertia);
    rider_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.1f, 0)));
    rider_->setFriction(0.6f);
    rider_->setFlags(0);
    rider_->setSleepingThresholds(0.1f, 0.1f);
    // Bullet multiplies the spin by (1 - d)^dt each step. Solving for a factor of 1 / (1 + 0.05 *
    // dt) gives this d, about 0.049, and so a factor of 1 / 1.001 per step of 0.02.
    rider_->setDamping(0, 1 - std::pow(1 + 0.05f * kDt, -1 / kDt));
    btVector3 inv = rider_->getInvInertiaDiagLocal();
    inv.setZ(0);
    rider_->setInvInertiaDiagLocal(inv);
    // The world-space tensor is derived from the local diagonal, so it must be recomputed after
    // the z entry is cleared.
    rider_->updateInertiaTensor();
    world_.addRigidBody(rider_.get());
    for (int i = 0; i < kBones; ++i) {
      auto b = std::make_unique<btRigidBody>(0, nullptr, &boneShape_);
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
      // The bone's pose is built on the rider's, so the rider must already exist and be placed.
      b->setWorldTransform(boneWorld(i));
      world_.addRigidBody(b.get());
      bones_.push_back(std::move(b));
    }
    for (int i = 0; i < kWarmup; ++i) step();
  }
  // The objects and shapes are declared after world_ and so are destroyed before it. Taking them
  // out here keeps the world's own destructor from walking dead pointers.
  ~RawWorld() {
    for (auto& b : bones_) world_.removeRigidBody(b.get());
    world_.removeRigidBody(rider_.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }

  void step() {
    for (int i = 0; i < kBones; ++i) bones_[i]->setWorldTransform(boneWorld(i));
    const btTransform& t = rider_->getWorldTransform();
    for (const Probe& p : kProbes) {
      const btVector3 from = t.getOrigin() + btVector3(p.offset.x, p.offset.y, p.offset.z);
      // Bullet wants an end point rather than a direction and length, so the turned direction is
      // scaled by the reach.
      const btVector3 to = from + t.getBasis() * btVector3(p.dir.x, p.dir.y, p.dir.z) * p.reach;
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world_.rayTest(from, to, cb);
      hits_ += cb.hasHit();
    }
    rider_->applyCentralForce(btVector3(0, 0, pushAt(n_)));
    // Applying a force does not wake a sleeping body in Bullet, so it is woken by hand.
    rider_->activate();
    // Zero substeps turns off Bullet's time accumulator: each call simulates exactly one step of
    // kDt.
    world_.stepSimulation(kDt, 0, kDt);
    ++n_;
  }
  int hits() const { return hits_; }

 private:
  // Does by hand what parenting does in OurWorld: the rider's pose times the bone's local pose.
  btTransform boneWorld(int i) const {
    const tv::Vec3 b = bonePose(i, n_);
    return rider_->getWorldTransform() *
           btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z));
  }
  // Declaration order matters: world_ keeps pointers to the four members above it, so they must be
  // built before it and destroyed after it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape riderShape_;
  btCapsuleShape boneShape_;
  std::vector<std::unique_ptr<btBoxShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::unique_ptr<btRigidBody> rider_;
  std::vector<std::unique_ptr<btRigidBody>> bones_;
  int n_ = 0, hits_ = 0;
};

// Takes a copy because it sorts. The index is p * n rounded down and clamped to the last element:
// 2000 samples at 0.99 read index 1980. Needs at least one sample.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

template <typename W>
void stepBench(benchmark::State& state) {
  // Built outside the loop, so construction and warm-up are not timed.
  W w;
  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    w.step();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  state.counters["median_us"] = percentile(us, 0.5);
  state.counters["p99_us"] = percentile(us, 0.99);
  // Includes the hits of the warm-up and grows with the iteration count, so totals of two runs
  // compare only at equal iterations.
  state.counters["ray_hits"] = w.hits();
}

void BM_StepOurLayer(benchmark::State& state) {
  stepBench<OurWorld>(state);
}
void BM_StepRawBullet(benchmark::State& state) {
  stepBench<RawWorld>(state);
}
BENCHMARK(BM_StepOurLayer);
BENCHMARK(BM_StepRawBullet);

// Both worlds stepped in alternating blocks, so drift of the machine hits both alike; the
// argument is the number of static colliders, to show how the layer's cost grows with a park.
void BM_StepRatio(benchmark::State& state) {
  const int statics = static_cast<int>(state.range(0));
  OurWorld ours(statics);
  RawWorld raw(statics);
  std::vector<double> a, b;
  for (auto _ : state) {
    // One iteration gives 40 * 50 = 2000 samples per world, so the five iterations set below give
    // 10000, and the 99th percentile has 100 samples at or above it.
    for (int block = 0; block < 40; ++block) {
      for (int i = 0; i < 50; ++i) {
        auto t0 = Clock::now();
        ours.step();
        a.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      }
      for (int i = 0; i < 50; ++i) {
        auto t0 = Clock::now();
        raw.step();
        b.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
      }
    }
  }
  const double ma = percentile(a, 0.5), mb = percentile(b, 0.5);
  const double pa = percentile(a, 0.99), pb = percentile(b, 0.99);
  state.counters["ours_median_us"] = ma;
  state.counters["raw_median_us"] = mb;
  state.counters["ours_p99_us"] = pa;
  state.counters["raw_p99_us"] = pb;
  // Above 1 means our layer is the slower one.
  state.counters["ratio_median"] = ma / mb;
  state.counters["ratio_p99"] = pa / pb;
}
BENCHMARK(BM_StepRatio)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

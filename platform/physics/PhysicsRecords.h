#pragma once

// Bookkeeping that ties components to their Bullet objects. Only the physics sources
// include this.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeMeshes.h"

namespace tv {

class GameObject;
class Rigidbody;
class Joint;
class PhysicsWorld;
struct BodyRec;

// How an object takes part in pair filtering.
enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// The user pointer of every Bullet object we own.
struct Proxy {
  BodyRec* body = nullptr;          // the owning body, if any
  ColliderRec* collider = nullptr;  // set for objects made for a single collider
  Motion motion = Motion::Static;
  bool trigger = false;
  int layer = 0;
};

// A triangle mesh and the Bullet structures over it, shared by colliders of one shape.
struct MeshShapeData {
  TriangleMesh mesh;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct ShapeHolder {
  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCollisionShape> owned;
  std::shared_ptr<MeshShapeData> mesh;
};

// Where a transform stands: its versions and parents up to the root, summed.
struct ChainKey {
  uint64_t versions = ~0ull;
  uintptr_t parents = 0;
  bool operator==(const ChainKey&) const = default;
};

struct ColliderRec {
  enum class Place { None, Static, Child, Follower, Controller, Wheel };

  // What the per-step check reads comes first, to share a cache line or two.
  Collider* collider = nullptr;
  GameObject* owner = nullptr;  // the collider's object, which never changes
  uint32_t id = 0;
  size_t index = 0;                             // in the world's collider list
  Collider::Role role = Collider::Role::Shape;  // fixed by the class, read once
  Place place = Place::None;
  bool trigger = false;
  bool needsAttach = true;
  bool polled = false;  // in the world's list of colliders looked at every step
  int layer = 0;
  BodyRec* body = nullptr;
  ChainKey key;
  ShapeKey shapeKey{};
  Vec3 scale{1};

  int childIndex = -1;
  size_t polledIndex = 0;
  ShapeHolder shape;
  std::unique_ptr<btCollisionObject> object;  // Static, Follower and Controller places
  Proxy proxy;
  btTransform local = btTransform::getIdentity();  // shape pose in the body's frame
};

// The colliders of one object, hung on its transform so that moves reach them.
struct ObjectWatch : TransformWatcher {
  std::vector<ColliderRec*> colliders;
};

struct BodyRec {
  Rigidbody* rb = nullptr;
  PhysicsWorld* physics = nullptr;
  uint32_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderRec*> children;   // solid colliders, in compound order
  std::vector<ColliderRec*> followers;  // triggers and meshes that ride along
  std::vector<ColliderRec*> wheels;
  Proxy proxy;
  bool inWorld = false;
  bool compoundDirty = true;
  ChainKey key;
  Vec3 com{0};  // centre of mass in the object's rotated frame
  btVector3 inertia{1, 1, 1};
  int depth = 0;
  Vec3 preVelocity{0};

  // Settings as last applied, to notice edits of the public fields.
  struct Applied {
    float mass = -1, drag = -1, angularDrag = -1, dt = -1;
    bool useGravity = false, isKinematic = false, continuous = false;
    int constraints = -1;
    std::optional<Vec3> centerOfMass;
    bool valid = false;
  } applied;
};

struct JointRec {
  Joint* joint = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  bool dirty = true;
  bool reported = false;  // a content fault already logged
};

}  // namespace tv

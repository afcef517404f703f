#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;
class StagedInstance;

// The work the rider spawners share: creating the rider from its template, and replacing
// one that has fallen.
namespace riders {

// A rider built ahead of need, a few objects a step, and kept asleep (inactive, so neither
// found by name nor stepped nor in the physics world) until a fallen rider is replaced:
// waking it costs a frame far less than building a rider does.
class Spare {
 public:
  Spare();
  ~Spare();
  Spare(const Spare&) = delete;
  Spare& operator=(const Spare&) = delete;

  // Starts building the next spare of `templateName`; `whole` builds it at once (at load).
  void prepare(World& world, const std::string& templateName, bool whole);
  // One step's share of the building.
  void advance();
  // The spare as "<name>(Clone)" at `at` facing `yaw`, awake; first finishes it if it is not
  // whole yet. Null when none could be built.
  GameObject* wake(const Vec3& at, float yaw);
  // Destroys a spare not yet woken, and any dormant models still waiting to go.
  void cancel();
  // The fallen rider's skater models that never woke, taken off it to be destroyed one a
  // step rather than all in the frame that removes the rider.
  void scrapDormantModels(GameObject& fallen);
  // An inactive object to be destroyed a later step, the next one it is the last given.
  void scrap(GameObject& asleep);

 private:
  std::unique_ptr<StagedInstance> build_;
  std::vector<ObjectHandle> scrap_;
};

// Creates `templateName` at `at` and takes it as the spawner's rider. A missing template is
// logged; the scene then runs on without a rider.
void spawn(World& world, const char* templateName, const Vec3& at, ObjectHandle& rider,
           Ref<ControllLast>& script, float yaw = 0);

// Where and facing which way (yaw, degrees) a rider that fell at `at` heading `heading`
// comes back: turned round, a little back along its path where that is clear, and set on
// the floor found there. `ignore` (the fallen rider and its model) is not scenery.
Vec3 returnPoint(World& world, const Vec3& at, float heading, const GameObject* ignore,
                 const GameObject* ignoreToo);

// For a rider whose fall is over: the cameras on the spawner's object go back to the riding
// view, the rider and its character model are removed, and a new one takes its place where
// it fell as soon as no "`templateName`(Clone)" is left: the spare, woken, when there is
// one, and the next spare is begun. `keep`, when given, names an object that outlives the
// rider it went with: the first awake one, as World::find gives it, is taken off to stand on
// its own, and returned.
GameObject* replaceFallen(Component& spawner, ControllLast& fallen, const char* templateName,
                          Vec3& rePosition, ObjectHandle& rider, Ref<ControllLast>& script,
                          Spare& spare, std::string_view keep = {});

}  // namespace riders
}  // namespace tv

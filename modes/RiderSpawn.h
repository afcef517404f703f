#pragma once

#include "platform/engine/Component.h"

namespace tv {

class ControllLast;

// The work the rider spawners share: creating the rider from its template, and replacing
// one that has fallen.
namespace riders {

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
// view, the rider and its character model are removed, and a new one is created where it
// fell as soon as no "`templateName`(Clone)" is left.
void replaceFallen(Component& spawner, ControllLast& fallen, const char* templateName,
                   Vec3& rePosition, ObjectHandle& rider, Ref<ControllLast>& script);

}  // namespace riders
}  // namespace tv

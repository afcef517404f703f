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
           Ref<ControllLast>& script);

// For a rider whose fall is over: the cameras on the spawner's object go back to the riding
// view, the rider and its character model are removed, and a new one is created where it
// fell as soon as no "`templateName`(Clone)" is left.
void replaceFallen(Component& spawner, ControllLast& fallen, const char* templateName,
                   Vec3& rePosition, ObjectHandle& rider, Ref<ControllLast>& script);

}  // namespace riders
}  // namespace tv

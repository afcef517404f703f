/*
 * Describes an axle and converts it to and from JSON, so a wheel list can be loaded as data. The
 * reader and writer use the same four key names, so a new field has to be added to both and to the
 * reader's error text.
 */
#pragma once

#include <string>

#include "platform/engine/Codec.h"
#include "platform/engine/Component.h"
#include "platform/physics/WheelCollider.h"

namespace tv {

// One pair of wheels of the rider: whether it is driven and whether it steers.
struct AxleInfo {
  Ref<WheelCollider> leftWheel;
  Ref<WheelCollider> rightWheel;
  bool motor = false;
  bool steering = false;
};

// {"leftWheel": "Wheels/FL", "rightWheel": "Wheels/FR", "motor": true, "steering": false}
template <>
struct Codec<AxleInfo> {
  // Keys may come in any order, and one left out keeps the value v already holds, false for the
  // flags of a fresh AxleInfo. A key starting with "//" is skipped as a note; other unknown keys,
  // such as "steer", are reported with their path.
  static void read(const json& j, AxleInfo& v, LoadContext& ctx, const std::string& p) {
    if (!j.is_object())
      ctx.fail(p, "an axle {\"leftWheel\", \"rightWheel\", \"motor\", \"steering\"}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const std::string at = p + "/" + k;
      if (k == "leftWheel")
        Codec<Ref<WheelCollider>>::read(*it, v.leftWheel, ctx, at);
      else if (k == "rightWheel")
        Codec<Ref<WheelCollider>>::read(*it, v.rightWheel, ctx, at);
      else if (k == "motor")
        Codec<bool>::read(*it, v.motor, ctx, at);
      else if (k == "steering")
        Codec<bool>::read(*it, v.steering, ctx, at);
      else if (k.rfind("//", 0) != 0)
        ctx.fail(at, "one of leftWheel, rightWheel, motor, steering");
    }
  }
  static json write(const AxleInfo& v) {
    return json{{"leftWheel", Codec<Ref<WheelCollider>>::write(v.leftWheel)},
                {"rightWheel", Codec<Ref<WheelCollider>>::write(v.rightWheel)},
                {"motor", v.motor},
                {"steering", v.steering}};
  }
};

}  // namespace tv

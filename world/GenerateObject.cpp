/*
 * Counts steps and, when the current gap is over, makes one random piece at a fixed distance ahead
 * of the runner. The piece just made then sets the gap before the next one, so Count and Second
 * together carry the whole schedule.
 */
#include "world/GenerateObject.h"

#include "world/HazardKit.h"

namespace tv {

namespace {

struct Piece {
  const char* name;
  Vec3 at;  // z ahead of the runner
  Vec3 euler;
  int delay;
};

constexpr Piece kRamp{"InJumpDai", {0, 0.2f, 130}, {70, 0, 0}, 200};
constexpr Piece kBus{"InBus", {6.120688f, 2.5f, 100}, {0, 0, 0}, 80};
constexpr Piece kBus2{"InBus2", {0, 2.5f, 100}, {0, 90, 0}, 80};
constexpr Piece kBus3{"InBus3", {-8, 2.5f, 100}, {0, 90, 0}, 80};
constexpr Piece kPolice{"InPolice", {0, 0.7f, 100}, {0, 0, 0}, 80};
constexpr Piece kGate{"Parking_GateX", {-12, -0.0545196f, 100}, {0, 0, 0}, 80};

// Of the values 0 to 15, six give ramps and ten give obstacles. Each obstacle and the plain ramp
// own two values, the numbered ramps one each.
Piece pieceFor(int r) {
  switch (r) {
    case 0:
    case 1:
      return kRamp;
    case 2:
      return {"InJumpDai2", kRamp.at, kRamp.euler, kRamp.delay};
    case 3:
      return {"InJumpDai3", kRamp.at, kRamp.euler, kRamp.delay};
    case 4:
      return {"InJumpDai4", kRamp.at, kRamp.euler, kRamp.delay};
    case 10:
      return {"InJumpDai5", kRamp.at, kRamp.euler, kRamp.delay};
    case 5:
    case 11:
      return kBus;
    case 6:
    case 12:
      return kBus2;
    case 7:
    case 13:
      return kBus3;
    case 8:
    case 14:
      return kPolice;
    default:
      return kGate;  // 9 and 15
  }
}

}  // namespace

void GenerateObject::Awake() {
  Character = world().find("t-pose_with_skateboard");
  Count = 0;
  Second = kFirstWait;
}

void GenerateObject::FixedUpdate() {
  Count += 1;
  // With Second at 150 the first piece comes on step 151; a delay of 80 puts the next one 81 steps
  // later.
  if (Count <= Second) return;
  if (!Character) Character = world().find("t-pose_with_skateboard");
  const GameObject* runner = Character.get();
  // Count is not reset here, so it stays above Second and the lookup repeats until a runner
  // exists.
  if (!runner) return;  // tried again next step
  const Piece p = pieceFor(world().random().range(0, 16));
  const float z = runner->transform().position().z;
  // Only z follows the runner: at z 50 a ramp lands at 180, while x and y are fixed course
  // positions.
  hazards::make(world(), p.name, Vec3(p.at.x, p.at.y, z + p.at.z), math::euler(p.euler));
  Obsta = p.name;
  Second = p.delay;
  Count = 0;
}

TV_COMPONENT(GenerateObject) {
  t.field("Character", &GenerateObject::Character);
  t.field("Obsta", &GenerateObject::Obsta);
  t.field("Count", &GenerateObject::Count);
  t.field("Second", &GenerateObject::Second);
}

}  // namespace tv

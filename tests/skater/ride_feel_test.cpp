// The ride's feel held to its ranges: each row one headless run of the real rider on a flat
// test floor or down a park slope. The longest slopes' contact is only reported by the feel
// bench: see the note at the table.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/skater/fixtures/RideFeel.h"

namespace tv {
namespace {

struct Figure {
  const char* name;
  std::function<float()> measure;
  float lo, hi;
};

float cruiseMean() {
  feel::Ride r;
  return feel::cruise(r).mean;
}

float slopeTouching(int i) {
  return feel::slope(feel::kSlopes[i]).touched;
}

float slopeOverCruise(int i) {
  return feel::slope(feel::kSlopes[i]).topSpeed / cruiseMean();
}

// The big tricks at full charge, against the heights the ride had under heavy drag.
float fullChargeHeight(int i) {
  feel::Ride r;
  r.trickSet(feel::kFullChargeHeights[i].trick);
  r.steps(5);
  return r.jump(1.5).height;
}

// A minute pushing straight ahead, set off facing `yaw`: the hold must not depend on which way
// the board faces in the world.
float headingDrift(float yaw) {
  feel::Ride r("", {0, 0.05f, 0}, yaw);
  return feel::headingDrift(r, 60);
}

constexpr float fullChargeLo(int i) {
  return feel::kFullChargeHeights[i].height * 0.8f;
}
constexpr float fullChargeHi(int i) {
  return feel::kFullChargeHeights[i].height * 1.2f;
}

// kSlopes rows: 0 BigSlope, 1 WarpDrop, 2 CraneDrop, 3 Mega, 4 LookoutDrop, 6 FarDrop. Not
// held here: the summit run leaves the surface over its steepest faces.
const Figure kFigures[] = {
    {"CruiseMean", cruiseMean, 8, 12},
    {"CruiseTop",
     [] {
       feel::Ride r;
       return feel::cruise(r).max;
     },
     0, 14},
    {"CoastKeepsHalfAfter2s",
     [] {
       feel::Ride r;
       return feel::coast(r).kept2s;
     },
     0.5f, 1},
    {"CoastStopTime",
     [] {
       feel::Ride r;
       return feel::coast(r).stopTime;
     },
     5, 12},
    {"ParkCoastKeepsHalfAfter2s", [] { return feel::parkCoast().kept2s; }, 0.5f, 1},
    {"ParkCoastStopTime",
     [] {
       const feel::Coast c = feel::parkCoast();
       return c.met ? 100.0f : c.stopTime;  // stopped by a wall is no coast
     },
     5, 12},
    {"OllieKeepsSpeed",
     [] {
       feel::Ride r;
       feel::cruise(r);
       const auto j = r.jump(0);
       return j.speedAfter / j.speedBefore;
     },
     0.8f, 2},
    {"TapOllieHeight",
     [] {
       feel::Ride r;
       feel::cruise(r);
       return r.jump(0).height;
     },
     feel::kTapOllie * 0.8f, feel::kTapOllie * 1.2f},
    {"ChargeHalfSecondKeepsSpeed",
     [] {
       feel::Ride r;
       feel::cruise(r);
       const float before = r.speed();
       r.world.input().keyDown("Space");
       r.seconds(0.5);
       return r.speed() / before;
     },
     0.85f, 2},
    {"StiffyFullChargeHeight", [] { return fullChargeHeight(0); }, fullChargeLo(0),
     fullChargeHi(0)},
    {"MelonGrabFullChargeHeight", [] { return fullChargeHeight(1); }, fullChargeLo(1),
     fullChargeHi(1)},
    {"SuperDudeFullChargeHeight", [] { return fullChargeHeight(2); }, fullChargeLo(2),
     fullChargeHi(2)},
    {"GrindOllieOverGroundOllie",
     [] {
       const feel::GrindOllie g = feel::grindOllie();
       return g.grinding ? g.fromRail / g.fromGround : 100.0f;
     },
     0.3f, 1.5f},
    {"FreeFallTop", feel::fallSpeed, 20, 1000},
    {"HeadingHeld60sFacing0", [] { return headingDrift(0); }, 0, 5},
    {"HeadingHeld60sFacing45", [] { return headingDrift(45); }, 0, 5},
    {"HeadingHeld60sFacing90", [] { return headingDrift(90); }, 0, 5},
    {"HeadingHeld60sFacing180", [] { return headingDrift(180); }, 0, 5},
    {"HeadingHeld60sFacing270", [] { return headingDrift(270); }, 0, 5},
    {"BigSlopeTouching", [] { return slopeTouching(0); }, 0.9f, 1},
    {"BigSlopeOverCruise", [] { return slopeOverCruise(0); }, 1.5f, 100},
    {"WarpDropTouching", [] { return slopeTouching(1); }, 0.9f, 1},
    {"WarpDropOverCruise", [] { return slopeOverCruise(1); }, 1.5f, 100},
    {"CraneDropTouching", [] { return slopeTouching(2); }, 0.9f, 1},
    {"CraneDropOverCruise", [] { return slopeOverCruise(2); }, 1.5f, 100},
    {"MegaTouching", [] { return slopeTouching(3); }, 0.9f, 1},
    {"LookoutDropTouching", [] { return slopeTouching(4); }, 0.9f, 1},
    {"LookoutDropOverCruise", [] { return slopeOverCruise(4); }, 1.5f, 100},
    {"FarDropTouching", [] { return slopeTouching(6); }, 0.9f, 1},
    {"FarDropOverCruise", [] { return slopeOverCruise(6); }, 1.5f, 100},
};

class RideFeelTest : public testing::TestWithParam<Figure> {};

TEST_P(RideFeelTest, FigureIsInItsRange) {
  const Figure& f = GetParam();
  const float v = f.measure();
  EXPECT_GE(v, f.lo);
  EXPECT_LE(v, f.hi);
}

INSTANTIATE_TEST_SUITE_P(Ride, RideFeelTest, testing::ValuesIn(kFigures),
                         [](const testing::TestParamInfo<Figure>& i) { return i.param.name; });

}  // namespace
}  // namespace tv

// The feel report: how the ride feels, as figures, on a flat test floor and down the parks'
// slopes.
//
//     build/<dir>/tests/ride_feel_bench
//
// Each row is one headless run of the real rider; the ranges are what the ride aims for.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "tests/skater/fixtures/RideFeel.h"

namespace {

using namespace tv;

// Counts the rows out of range for the last line of the report. The exit status stays 0 whatever
// the count, so the summary has to be read.
int failures = 0;

// Both ends of the range count as inside. A NaN fails both comparisons and is therefore marked
// OUT.
void row(const std::string& what, float value, const char* unit, float lo, float hi) {
  const bool ok = value >= lo && value <= hi;
  failures += !ok;
  std::printf("%-58s %9.2f %-4s  [%g, %g]%s\n", what.c_str(), value, unit, lo, hi,
              ok ? "" : "  OUT");
}

}  // namespace

int main() {
  std::printf("%-58s %9s %-4s  %s\n", "figure", "value", "", "range");
  {
    // The blocks create their own Ride, so speed and position from one figure do not leak into the
    // next.
    feel::Ride r;
    const feel::Cruise c = feel::cruise(r);
    row("flat: mean speed 6-12 s holding forward", c.mean, "m/s", 8, 12);
    row("flat: top speed 0-12 s holding forward", c.max, "m/s", 0, 14);
  }
  {
    feel::Ride r;
    const feel::Coast c = feel::coast(r);
    row("flat: speed kept 2 s after letting go (share)", c.kept2s, "", 0.5, 1);
    row("flat: time to stop after letting go", c.stopTime, "s", 5, 12);
  }
  {
    const feel::Coast c = feel::parkCoast();
    row("park 1: speed kept 2 s after letting go (share)", c.kept2s, "", 0.5, 1);
    // When the run met something the upper limit becomes 0, below the lower limit of 5. No value
    // fits that, so the row is marked OUT whatever the time.
    row(c.met ? "park 1: time to stop after letting go (ran into something)"
              : "park 1: time to stop after letting go",
        c.stopTime, "s", 5, c.met ? 0 : 12);
  }
  {
    feel::Ride r;
    // Run for its effect, not its result: it brings the rider up to speed, so that the ratio below
    // has a moving start.
    feel::cruise(r);
    const auto j = r.jump(0);
    row("flat: ollie keeps forward speed (share)", j.speedAfter / j.speedBefore, "", 0.8, 2);
    row("flat: ollie height (tap)", j.height, "m", feel::kTapOllie * 0.8f, feel::kTapOllie * 1.2f);
  }
  {
    feel::Ride r;
    feel::cruise(r);
    // Taken before the key goes down. Space is never released here, so the whole half second is
    // spent charging.
    const float before = r.speed();
    r.world.input().keyDown("Space");
    r.seconds(0.5);
    row("flat: speed kept holding the charge 0.5 s (share)", r.speed() / before, "", 0.85, 2);
  }
  for (const auto& [trick, name, h] : feel::kFullChargeHeights) {
    feel::Ride r;
    r.trickSet(trick);
    r.steps(5);
    const auto j = r.jump(1.5);
    row(fmt::format("flat: {} height at full charge", name), j.height, "m", h * 0.8f, h * 1.2f);
  }
  {
    const feel::GrindOllie g = feel::grindOllie();
    // The ratio is formed only if the rider got onto the rail; otherwise the row shows 0.
    row("rail: ollie out of a grind / ollie on the flat (height)",
        g.grinding ? g.fromRail / g.fromGround : 0, "", 0, 1.5f);
  }
  const float fall = feel::fallSpeed();
  row("free fall: top speed", fall, "m/s", 20, 1000);
  {
    feel::Ride r;
    row("flat: heading change over 60 s straight ahead", feel::headingDrift(r, 60), "deg", 0, 5);
    // The same ride set off on other headings: the hold is not the same whichever way it faces.
    std::vector<float> drifts;
    for (const float yaw : {45.0f, 90.0f, 180.0f, 270.0f}) {
      feel::Ride turned("", {0, 0.05f, 0}, yaw);
      drifts.push_back(feel::headingDrift(turned, 60));
    }
    // Sorted in ascending order, so back() is the largest of the four drifts.
    std::sort(drifts.begin(), drifts.end());
    row("flat: same, worst of four other headings", drifts.back(), "deg", 0, 5);
  }
  // Measured once on the flat and then used to divide the top speed on each slope. With a mean of
  // 10 m/s, a slope has to reach 15 m/s to meet the lower limit of 1.5.
  float cruiseMean = 0;
  {
    feel::Ride r;
    cruiseMean = feel::cruise(r).mean;
  }
  for (const feel::SlopeRun& s : feel::kSlopes) {
    const feel::SlopeResult res = feel::slope(s);
    row(fmt::format("{} {}: steps touching (share of {})", s.scene, s.name, res.steps), res.touched,
        "", 0.9f, 1);
    row(fmt::format("{} {}: top speed / flat cruise", s.scene, s.name), res.topSpeed / cruiseMean,
        "", 1.5f, 100);
  }
  std::printf("%d figure(s) out of range\n", failures);
  return 0;
}

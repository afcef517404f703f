/*
 * Follows the rider's z once per physics step. The landing road and the drawn ground are moved
 * along first, then the generator's delay is shortened, and then the scene roots are searched for
 * pieces not yet known. A new piece is either removed at once or kept in pieces_ until the rider
 * has left it behind. Destroyed pieces wait in dropped_ until their handles go empty, so the
 * search does not take them up again.
 */
#include "runner/EndlessCourse.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "runner/ControllPlayer.h"
#include "world/GenerateObject.h"

namespace tv {

namespace {

// Taken from the rider's own lane spacing, so the test for a free lane moves with it.
constexpr float kLanes[] = {-ControllPlayer::kLaneX, 0, ControllPlayer::kLaneX};
constexpr float kRiderHalfWidth = 1;
constexpr float kRiderHeight = 4;
constexpr std::string_view kPieceNames[] = {"InJumpDai", "InBus", "InPolice", "Parking_GateX"};

}  // namespace

void EndlessCourse::Awake() {
  if (!Rider) Rider = world().find("t-pose_with_skateboard");
  generator_ = world().findObjectOfType<GenerateObject>();
}

// One step less per full 1000 of distance: 80 at the start, 68 at z = 12500, and 45 from 35000 on.
// A negative z counts as 0.
int EndlessCourse::obstacleDelay(float z) {
  const int fewer = static_cast<int>(std::max(0.0f, z) / kHarderEvery);
  return std::max(kHardestDelay, kObstacleDelay - fewer);
}

// Compares the start of the name, so copies with something appended still match.
bool EndlessCourse::isPiece(const GameObject& g) {
  const std::string& n = g.name();
  return std::any_of(std::begin(kPieceNames), std::end(kPieceNames),
                     [&n](std::string_view p) { return n.starts_with(p); });
}

bool EndlessCourse::tracked(const GameObject& g) const {
  const auto same = [&g](const ObjectHandle& h) { return h.get() == &g; };
  return std::any_of(pieces_.begin(), pieces_.end(), same) ||
         std::any_of(dropped_.begin(), dropped_.end(), same);
}

bool EndlessCourse::closesAllLanes(GameObject& piece) {
  // A piece with another tag is not treated as closing lanes, whatever its shape.
  if (piece.tag() != "Obsta") return false;
  const auto colliders = piece.getComponentsInChildren<Collider>();
  for (float lane : kLanes) {
    bool blocked = false;
    for (const Collider* c : colliders) {
      const Bounds b = c->bounds();
      const Vec3 lo = b.min(), hi = b.max();
      // The rider is taken as a box 2 wide and 4 high. Touching its edge does not block, and
      // neither does a bar whose underside is at 4. Depth is ignored, so colliders one behind
      // another can close the lanes together.
      if (lo.x < lane + kRiderHalfWidth && hi.x > lane - kRiderHalfWidth && lo.y < kRiderHeight &&
          hi.y > 0)
        blocked = true;
    }
    if (!blocked) return false;
  }
  return true;
}

void EndlessCourse::FixedUpdate() {
  World& w = world();
  const GameObject* rider = Rider.get();
  if (!rider) return;
  const float z = rider->transform().position().z;

  if (GameObject* road = Road.get()) {
    Vec3 p = road->transform().position();
    road->transform().setPosition(Vec3(p.x, p.y, z));
  }
  if (GameObject* ground = Ground.get()) {
    Vec3 p = ground->transform().position();
    // Rounds down to whole tiles: a z of 39 gives 0 and a z of 95 gives 80.
    ground->transform().setPosition(Vec3(p.x, p.y, std::floor(z / kGroundTile) * kGroundTile));
  }
  // Replaced only while it holds exactly the standard delay, so any other wait set in the
  // generator is left alone.
  if (generator_ && generator_->Second == kObstacleDelay) generator_->Second = obstacleDelay(z);

  for (GameObject* g : w.roots())
    if (isPiece(*g) && !tracked(*g)) {
      if (closesAllLanes(*g)) {
        w.log().infof("endless: '{}' would close every lane; removed", g->name());
        w.destroy(*g);
        dropped_.push_back(g);
        ++Opened;
        continue;
      }
      pieces_.push_back(g);
    }
  std::erase_if(dropped_, [](const ObjectHandle& h) { return !h.get(); });
  std::erase_if(pieces_, [&](ObjectHandle& h) {
    GameObject* g = h.get();
    if (!g) return true;
    // With the rider at 100, a piece at 61 stays and one at 60 goes.
    if (g->transform().position().z > z - kBehind) return false;
    w.destroy(*g);
    dropped_.push_back(g);
    ++Removed;
    return true;
  });
}

TV_COMPONENT(EndlessCourse) {
  t.field("Rider", &EndlessCourse::Rider);
  t.field("Ground", &EndlessCourse::Ground);
  t.field("Road", &EndlessCourse::Road);
  t.field("Removed", &EndlessCourse::Removed);
  t.field("Opened", &EndlessCourse::Opened);
}

}  // namespace tv

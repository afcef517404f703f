#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class GenerateObject;

// Keeps the endless course finite behind the rider and fair ahead of it: the road goes
// along under the rider, pieces left behind are destroyed, a piece that would close all
// three lanes is removed, and obstacles come closer together the further the run goes.
class EndlessCourse : public Component {
 public:
  static constexpr float kBehind = 40;      // pieces this far behind the rider go
  static constexpr float kGroundTile = 40;  // the road's markings repeat this often
  static constexpr int kObstacleDelay = 80;
  static constexpr int kHardestDelay = 45;
  static constexpr float kHarderEvery = 1000;  // one step less between obstacles per this z

  ObjectHandle Rider;
  ObjectHandle Ground;  // drawn road, moved in whole tiles so its markings stay put
  ObjectHandle Road;    // the landing volume, always under the rider
  int Removed = 0;      // pieces destroyed behind the rider
  int Opened = 0;       // pieces removed for closing every lane

  void Awake() override;
  void FixedUpdate() override;

  // The wait after an obstacle at this distance.
  static int obstacleDelay(float z);
  // True when the piece leaves no lane of the rider's width free.
  static bool closesAllLanes(GameObject& piece);
  int pieces() const { return static_cast<int>(pieces_.size()); }

 private:
  static bool isPiece(const GameObject& g);
  bool tracked(const GameObject& g) const;

  std::vector<ObjectHandle> pieces_;
  std::vector<ObjectHandle> dropped_;  // destroyed, gone at the end of the frame
  GenerateObject* generator_ = nullptr;
};

}  // namespace tv

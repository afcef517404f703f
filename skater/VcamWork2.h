#pragma once

#include "platform/engine/Component.h"

namespace tv {

// Camera work of the free-skate scenes: ride, half-pipe, big-slope and air cameras,
// switched by the rider as it rides through volumes, jumps and lands.
class VcamWork2 : public Component {
 public:
  ObjectHandle V1, V2, V3, V4;

  void Start() override;

  void InHalfPipe();
  void ExitHalfPipe();
  void SlopeIn();
  void SlopeOut();
  void Jump();
  void Land();
  void Restart();

 private:
  // Inside a half-pipe its camera is the only one left on: a jump or a landing there must
  // not switch it off too, or nothing films the rider.
  bool inHalfPipe_ = false;
};

}  // namespace tv

#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace tv {

class Text;

// The rider garage: one rider at a time from the list, swapped in at the spawn point. The
// choice lasts for the visit only; nothing is saved.
class GarageManager : public Component {
 public:
  std::vector<std::string> riders;   // template names, in list order
  std::vector<std::string> lines;    // what each rider does, one line each
  std::vector<std::string> linesJa;  // the same in Japanese
  int chosen = 0;
  Vec3 spawnPoint{0, 4, 0};
  Ref<Text> caption;
  ObjectHandle current;
  // The trick stick, shown only while a rider that takes its tricks from it rides.
  ObjectHandle trickStick;
  std::vector<std::string> stickRiders;

  // Below this height a rider has left the park: it starts over at the spawn point.
  static constexpr float kLostBelow = -10;
  int returns = 0;

  void Start() override;
  void FixedUpdate() override;
  void Next();
  void Previous();
  // Replaces the rider on the park with the chosen one.
  void Ride();
  void GoBack();
  void Choose(int index);
};

}  // namespace tv

#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace tv {

// Fixed stats of every skater and board, copied at creation into the lists the rider
// and the shops index by (saved number - 1).
class Paramaters : public Component {
 public:
  int S1Speed = 100, S2Speed = 110, S3Speed = 100, S4Speed = 130, S5Speed = 140, S6Speed = 135,
      S7Speed = 150, S8Speed = 140, S9Speed = 160, S10Speed = 170, S11Speed = 150, S12Speed = 160,
      S13Speed = 180, S14Speed = 240, S15Speed = 230;
  int S1Jump = 100, S2Jump = 100, S3Jump = 110, S4Jump = 140, S5Jump = 130, S6Jump = 135,
      S7Jump = 140, S8Jump = 150, S9Jump = 160, S10Jump = 150, S11Jump = 170, S12Jump = 200,
      S13Jump = 180, S14Jump = 230, S15Jump = 240;
  int B1Speed = 100, B2Speed = 110, B3Speed = 100, B4Speed = 130, B5Speed = 140, B6Speed = 135,
      B7Speed = 150, B8Speed = 140, B9Speed = 160, B10Speed = 160, B11Speed = 160;
  // Boards 12 to 15 are sold in the shop but had no speed; they get one so a rider on them
  // has a top speed. They ride like the fastest boards below them.
  int B12Speed = 170, B13Speed = 175, B14Speed = 190, B15Speed = 200;
  int B1Agility = 100, B2Agility = 100, B3Agility = 110, B4Agility = 140, B5Agility = 130,
      B6Agility = 135, B7Agility = 140, B8Agility = 150, B9Agility = 160, B10Agility = 10,
      B11Agility = 100, B12Agility = 100, B13Agility = 100, B14Agility = 100, B15Agility = 100;

  std::vector<int> SkinSpeed;
  std::vector<int> SkinHeight;
  std::vector<int> BoardSpeed;
  std::vector<int> BoardAgility;

  void Awake() override;

  // Safe reads for a saved number that may be out of range (a fresh store started straight
  // into a park, or a hand-edited save): such a number reads as number 1.
  static int at(const std::vector<int>& list, int number);
};

}  // namespace tv

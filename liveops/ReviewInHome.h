#pragma once

#include "platform/engine/Component.h"

namespace tv {

// The home screen's "do you like the game?" prompt on "ReviewPanel".
class ReviewInHome : public Component {
 public:
  ObjectHandle RatePanel;

  void Start() override;
  void openRate();
  void RateNo();
  void RateYes();
  void RequestReview();

 private:
  void setShown(bool shown);
};

}  // namespace tv

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/ConsentService.h"

namespace tv {

// The consent dialog on screen: one section with its toggle, the privacy-policy link and
// the close button. Keys and the gamepad reach them through the UI's focus: it starts on
// the toggle, and Escape or B presses the close button.
class ConsentDialog : public Component {
 public:
  bool toggleOn = true;

  void setUp(ConsentService& service, const ConsentForm& form, std::function<void()> closed);

  void Toggle();
  void OpenPrivacyPolicy();
  void CloseDialog();

 private:
  GameObject* part(const char* name) const;
  void refresh();

  ConsentService* service_ = nullptr;
  ConsentForm form_;
  std::function<void()> closed_;
  bool done_ = false;
};

}  // namespace tv

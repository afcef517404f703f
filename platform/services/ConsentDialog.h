#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/ConsentService.h"

namespace tv {

// The consent dialog on screen: one section with its toggle, the privacy-policy link and
// the close button. Keys and the gamepad reach the buttons through the UI's focus;
// Escape or B closes the dialog as its close button does.
class ConsentDialog : public Component {
 public:
  bool toggleOn = true;

  void setUp(ConsentService& service, const ConsentForm& form, std::function<void()> closed);
  void Update() override;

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
  bool padBackHeld_ = false;
};

}  // namespace tv

/*
 * Runs the consent dialog from set-up to close. setUp fills the template's named parts from the
 * form and connects the buttons; toggling changes only the value in memory and the picture.
 * CloseDialog writes the answer through the service, destroys the dialog's object and then calls
 * the callback, so setUp has to run before the buttons can do their work.
 */
#include "platform/services/ConsentDialog.h"

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/services/Descendant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {

constexpr Color kToggleOn{0.2f, 0.62f, 0.38f, 1};
constexpr Color kToggleOff{0.55f, 0.57f, 0.62f, 1};

}  // namespace

// Callers test the result for null, so a part the template lacks is skipped.
GameObject* ConsentDialog::part(const char* name) const {
  return findDescendant(gameObject(), name);
}

void ConsentDialog::setUp(ConsentService& service, const ConsentForm& form,
                          std::function<void()> closed) {
  service_ = &service;
  form_ = form;
  closed_ = std::move(closed);
  if (form_.sections.size() != 1)
    world().log().warning(
        fmt::format("consent: the dialog holds one section, asked for {}", form_.sections.size()));
  // With no sections a default one stands in: the toggle starts on, the title and description are
  // blank, and closing stores nothing.
  const ConsentSection section = form_.sections.empty() ? ConsentSection{} : form_.sections[0];
  toggleOn = section.initiallyOn;
  auto setText = [&](const char* name, const std::string& text) {
    if (GameObject* g = part(name))
      if (auto* t = g->getComponent<Text>()) t->text = text;
  };
  // Only the fixed labels change with the language; the title and description are shown as the
  // form gives them.
  if (world().device().isJapanese()) {
    setText("PrivacyLinkText", "プライバシーポリシー");
    setText("ConsentCloseText", "閉じる");
  }
  setText("ConsentTitle", section.title);
  setText("ConsentDescription", section.description);
  if (form_.privacyPolicyLinks.empty())
    if (GameObject* link = part("PrivacyLink")) link->setActive(false);
  auto listen = [&](const char* name, void (ConsentDialog::*fn)()) {
    if (GameObject* g = part(name))
      if (auto* b = g->getComponent<Button>()) b->addListener(*this, [this, fn] { (this->*fn)(); });
  };
  listen("ConsentToggle", &ConsentDialog::Toggle);
  listen("PrivacyLink", &ConsentDialog::OpenPrivacyPolicy);
  listen("ConsentClose", &ConsentDialog::CloseDialog);
  refresh();
}

void ConsentDialog::refresh() {
  if (GameObject* track = part("ConsentToggle"))
    if (auto* image = track->getComponent<Image>())
      image->color = toggleOn ? kToggleOn : kToggleOff;
  if (GameObject* knob = part("ConsentKnob"))
    if (auto* rt = knob->getComponent<RectTransform>()) {
      // Anchor and pivot share x, so the knob hugs one end of its parent: on gives x = 1 with
      // offset -4, four units in from the right edge; off gives x = 0 with offset 4, the same gap
      // on the left.
      const float x = toggleOn ? 1.0f : 0.0f;
      rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(x, 0.5f);
      rt->anchoredPosition = Vec2(toggleOn ? -4.0f : 4.0f, 0);
    }
  if (GameObject* state = part("ConsentState"))
    if (auto* t = state->getComponent<Text>()) t->text = toggleOn ? "ON" : "OFF";
}

void ConsentDialog::Toggle() {
  if (done_) return;
  toggleOn = !toggleOn;
  refresh();
}

void ConsentDialog::OpenPrivacyPolicy() {
  if (done_ || !service_ || form_.privacyPolicyLinks.empty()) return;
  service_->openLink(form_.privacyPolicyLinks.front());
}

void ConsentDialog::CloseDialog() {
  if (done_) return;
  // Set first, so a repeated close cannot store the answer or run the callback twice, and later
  // toggles are ignored.
  done_ = true;
  if (service_)
    for (const ConsentSection& s : form_.sections) service_->setAnswer(s.id, toggleOn);
  world().destroy(gameObject());
  // Runs last, so the callback can already read the stored answer. Moving it to a local keeps it
  // alive independently of this component.
  if (auto closed = std::move(closed_)) closed();
}

TV_COMPONENT(ConsentDialog) {
  t.field("toggleOn", &ConsentDialog::toggleOn);
  t.method("Toggle", &ConsentDialog::Toggle);
  t.method("OpenPrivacyPolicy", &ConsentDialog::OpenPrivacyPolicy);
  t.method("CloseDialog", &ConsentDialog::CloseDialog);
}

}  // namespace tv

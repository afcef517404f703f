/*
 * Each frame the store's state is compared with the notice on screen, and the object is created or
 * destroyed only when the two disagree.
 */
#include "platform/store/SaveNotice.h"

#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"

namespace tv {

void SaveNotice::beginFrame() {
  const Store& store = world().store();
  const bool atRisk = store.failing() || store.readOnly();
  GameObject* shown = notice_.get();
  if (atRisk && !shown) show();
  if (!atRisk && shown) {
    world().destroy(*shown);
    notice_.reset();
  }
}

void SaveNotice::show() {
  if (missingTemplate_) return;
  World& w = world();
  try {
    GameObject& notice = w.instantiate(kTemplate);
    // The language is read only here, so a notice already up keeps the one it was shown with.
    const bool japanese = w.device().isJapanese();
    if (GameObject* en = notice.transform().find("SaveNoticeStrip/English"))
      en->setActive(!japanese);
    if (GameObject* ja = notice.transform().find("SaveNoticeStrip/Japanese"))
      ja->setActive(japanese);
    notice_ = notice.handle();
    w.log().warning("progress cannot be saved: showing the notice; the game plays on");
  } catch (const ContentError& e) {
    // notice_ is still null here, so without this flag beginFrame() would try again and log the
    // error every frame.
    missingTemplate_ = true;
    w.log().error(
        fmt::format("progress cannot be saved and the notice cannot be shown: {}", e.what()));
  }
}

}  // namespace tv

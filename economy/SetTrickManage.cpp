#include "economy/SetTrickManage.h"

#include "economy/ShopUi.h"
#include "platform/store/Store.h"
#include "shell/Keys.h"

namespace tv {
namespace {

// The longest label needs a smaller size to fit its button.
constexpr int kForwardFlip = 6;
constexpr int kLongLabelSize = 90;
constexpr int kLabelSize = 120;
constexpr Color kSelectedColour{0.36f, 0.75f, 0.45f, 1};

}  // namespace

const char* SetTrickManage::labelOf(int kind) {
  static const char* const kLabels[] = {"OLIE",   "KICK FLIP",    "NOSE GRAB",  "POP SHOVE",
                                        "STIFFY", "FORWARD FLIP", "MELON GRAB", "SUPER DUDE"};
  return kind >= 1 && kind <= 8 ? kLabels[kind - 1] : nullptr;
}

void SetTrickManage::Awake() {
  Selected = 0;
  // The sets panel starts hidden: a failed lookup keeps the scene's reference.
  if (GameObject* g = world().find("HidePanel")) HidePanel = g;
  for (int slot = 1; slot <= 6 && slot <= static_cast<int>(BText.size()); ++slot) {
    tempa = world().store().getInt(keys::numbered(keys::TrickSetStem, slot));
    Text* label = BText[slot - 1].get();
    const char* name = labelOf(tempa);
    if (!label || !name) continue;
    label->text = name;
    if (tempa == kForwardFlip) label->fontSize = kLongLabelSize;
  }
}

void SetTrickManage::SelectBase(int i) {
  Selected = i;
  shop::setActive(HidePanel, false);
  // The slot being edited stands out, so the player sees where a choice will go.
  const bool first = colours_.empty();
  for (int k = 0; k < static_cast<int>(Buttons.size()); ++k) {
    Button* b = Buttons[k].get();
    Image* image = b ? b->gameObject().getComponent<Image>() : nullptr;
    if (first) colours_.push_back(image ? image->color : Color{});
    if (image) image->color = k == i - 1 ? kSelectedColour : colours_[k];
  }
}

void SetTrickManage::NewSelect(int i) {
  // Without a chosen slot there is no key to write ("TrickSet0" is read by nothing).
  if (Selected < 1 || Selected > 6) return;
  world().store().setInt(keys::numbered(keys::TrickSetStem, Selected), i);
  const char* name = labelOf(i);
  if (!name || Selected > static_cast<int>(BText.size())) return;
  if (Text* label = BText[Selected - 1].get()) {
    label->text = name;
    label->fontSize = i == kForwardFlip ? kLongLabelSize : kLabelSize;
  }
}

TV_COMPONENT(SetTrickManage) {
  t.field("HidePanel", &SetTrickManage::HidePanel);
  t.field("Selected", &SetTrickManage::Selected);
  t.field("Buttons", &SetTrickManage::Buttons);
  t.field("BText", &SetTrickManage::BText);
  t.field("tempa", &SetTrickManage::tempa);
  t.method("SelectBase", &SetTrickManage::SelectBase);
  t.method("NewSelect", &SetTrickManage::NewSelect);
}

}  // namespace tv

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/CoinController.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Keys.h"

// What the shop screens do to their scene elements, each a no-op when the element is
// missing from a cut-down scene.
namespace tv::shop {

// The chosen-panel mark of the snapping lists.
inline constexpr Color kChosen{0.39f, 0.88f, 0.53f, 1};
inline constexpr Color kNotChosen{0.9f, 0.9f, 0.9f, 1};

template <typename T>
T* findOn(World& w, const char* name) {
  GameObject* g = w.find(name);
  return g ? g->getComponent<T>() : nullptr;
}

inline void setText(Ref<Text>& t, std::string s) {
  if (Text* text = t.get()) text->text = std::move(s);
}

inline void setBool(Ref<Animator>& a, const char* parameter, bool value) {
  if (Animator* anim = a.get()) anim->SetBool(parameter, value);
}

inline void setActive(const ObjectHandle& h, bool active) {
  if (GameObject* g = h.get()) g->setActive(active);
}

inline void setColor(const ObjectHandle& h, Color c) {
  if (GameObject* g = h.get())
    if (auto* image = g->getComponent<Image>()) image->color = c;
}

// The bool of the animator on an object.
inline void setBool(const ObjectHandle& h, const char* parameter, bool value) {
  if (GameObject* g = h.get())
    if (auto* anim = g->getComponent<Animator>()) anim->SetBool(parameter, value);
}

// The snapping lists' panels found at creation and hidden; a missing one writes its line.
inline void findHidden(World& w, ObjectHandle& h, const char* name, const char* missing) {
  h = w.find(name);
  if (GameObject* g = h.get())
    g->setActive(false);
  else
    w.log().info(missing);
}

// The snapping lists' mark on their chosen panel.
inline void findCheck(World& w, ObjectHandle& h) {
  h = w.find("Check");
  if (!h) w.log().info("RF");
  setColor(h, Color{0.39f, 0.88f, 0.53f, 1});
}

// The price badges on the tiles of what is not owned yet ("SkinLock1"...), numbered as the
// ownership keys from `first`. They are found once, while every page is still shown, and
// kept by handle.
inline void showLocks(World& w, std::vector<ObjectHandle>& locks, std::string_view lockStem,
                      std::string_view ownedStem, int first = 1) {
  if (locks.empty())
    for (int n = first; n < first + 15; ++n) locks.push_back(w.find(keys::numbered(lockStem, n)));
  for (int i = 0; i < static_cast<int>(locks.size()); ++i)
    setActive(locks[i], w.store().getInt(keys::numbered(ownedStem, first + i)) == 0);
}

// The main-wallet display after a purchase.
inline void refreshCoins(World& w) {
  if (auto* coins = findOn<CoinController>(w, "CoinManager")) coins->CoinCounter();
}

}  // namespace tv::shop

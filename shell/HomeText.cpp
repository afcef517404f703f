/*
 * Fills in the home screen's captions once, on waking, choosing between Japanese and English.
 * Every other device language gets the English text.
 */
#include "shell/HomeText.h"

#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace tv {

namespace {

// Skips an empty reference, which is what allows `FChallengeText` to be left out of a scene.
void set(const Ref<Text>& text, const char* caption) {
  if (Text* t = text.get()) t->text = caption;
}

}  // namespace

void HomeText::Awake() {
  world().log().info("system language: " + world().device().languageName());
  // Asked once, so all captions agree on the language.
  const bool ja = world().device().isJapanese();
  set(PlayText, ja ? "プレイ" : "PLAY");
  set(MenuText, ja ? "メニュー" : "MENU");
  set(StageText, ja ? "ステージ" : "MISSION");
  set(SkinText, ja ? "スキン" : "SKIN");
  set(ChallengeText, ja ? "チャレンジ" : "CHALLENGE");
  set(FChallengeText, ja ? "チャレンジ" : "CHALLENGE");
}

TV_COMPONENT(HomeText) {
  t.field("PlayText", &HomeText::PlayText);
  t.field("MenuText", &HomeText::MenuText);
  t.field("StageText", &HomeText::StageText);
  t.field("SkinText", &HomeText::SkinText);
  t.field("ChallengeText", &HomeText::ChallengeText);
  t.field("FChallengeText", &HomeText::FChallengeText);
}

}  // namespace tv

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/engine/Codec.h"
#include "platform/engine/Component.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "skater/JumpSlider.h"
#include "skater/PlayerControll.h"

namespace tv {

// The input wrapper is made at creation, never by content; the dump shows whether it exists.
template <>
struct Codec<std::unique_ptr<PlayerControll>> {
  static void read(const json& j, std::unique_ptr<PlayerControll>&, LoadContext& ctx,
                   const std::string& p) {
    if (!j.is_null()) ctx.fail(p, "null (the input wrapper is made at creation)", j);
  }
  static json write(const std::unique_ptr<PlayerControll>& v) {
    return v ? json("PlayerControll") : json();
  }
};

// The charge button panel: holding the button charges the jump, releasing it performs the
// trick of the next slot of the player's trick set.
class TrickFX : public Component {
 public:
  // Trick numbers 1..8: the skater's clip and the name shown for each.
  static int trickNumber(std::string_view clip);  // 0 for any other clip
  static std::string_view trickClip(int number);
  static std::string_view trickName(int number);
  static const Color kIdle;
  static const Color kHeld;
  // Keyboard key and gamepad button that work the charge button too.
  static constexpr std::string_view kChargeKey = "Space";
  static constexpr std::string_view kChargePadButton = "A";

  std::unique_ptr<PlayerControll> playerInput;
  Ref<Animator> animCon;
  Ref<Animator> bnimCon;
  ObjectHandle Character;
  int tType = 0;
  int isTrick = 0;
  int Skin = 0;
  std::string Tricks;
  Vec2 movementInput{0};
  Ref<JumpSlider> JSlider;
  int JCount = 0;
  Ref<Graphic> Fill, BG;
  Ref<Image> Charge;
  Ref<Image> Back;
  int tcount = 0;
  ObjectHandle tbutton;
  Ref<EventTrigger> eventTrigger;
  int ccount = 0;
  int cflag = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void trickB();
  void ButtonUpdate();
  void onEnable();
  void onDisable();

 private:
  bool padHeld_ = false;
};

}  // namespace tv

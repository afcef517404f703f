#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Paramaters.h"
#include "shell/SoundController.h"
#include "skater/FreeRide.h"
#include "skater/PlayerControll.h"
#include "skater/TrickF.h"
#include "skater/VcamWork2.h"

namespace tv {

struct Collision;

// A free-skate rider on the older motion model: it keeps a heading and a large speed value
// and sets the board's velocity from them, tells ground from air by the distance below,
// jumps with a force, and lets the player spin tricks for points when the remote switch
// allows it. Tricks come from the trick stick.
class ControllLastMoto : public Component {
 public:
  std::unique_ptr<PlayerControll> playerInput;
  Vec3 dir{0};
  Vec3 MaeZahyo{0};      // remembered heading; zero looks along world +z
  Vec3 MaeZahyox{0};     // position stored while steering
  Vec3 MaeZahyoz{0};     // position at the previous air step
  Vec3 MaeZahyoLast{0};  // position at the previous step, for the stuck bail
  Vec2 movementInput{0};
  float speed = 0;  // the horizontal velocity is forward x speed / 30
  float MaxSpeed = 0;
  Ref<Animator> animCon;
  ObjectHandle Character;
  float tenkai = 0;
  int tcount = 0;
  int tcheck = 0;
  float height = 0;
  Ref<Rigidbody> Board;
  Vec3 force{0};
  int hcheck = 0;
  std::vector<Ref<Rigidbody>> ragdollRigidbodyArray;
  int rugcheck = 0;
  int grind = 0;
  int dirCount = 0;
  Vec3 hitPos{0};
  float DispTime = 0, DieTime = 0;
  int DispCheck = 0, OlieCheck = 0;
  Ref<Image> OneFive, Second, Third;
  float TrickPoint = 0, TyakutiTime = 0, MaeTrickPoint = 0;
  Ref<Text> TrickPointText, RatioText;
  int TrickKind = 0;
  Ref<ParticleSystem> TyakutiEffect, GrindEffect, SpeedEffect, HitEffect, GetItem;
  Ref<ImpulseSource> source, source2;
  Ref<VcamWork2> vc;
  ObjectHandle Head;
  int Die = 0, DieExport = 0;
  ObjectHandle V1, V2, V3, V4;
  Vec3 DiePosition{0};
  int TotalScore = 0;
  int MissionCheck = 0;
  int BestScore = 0;
  int IdleCount = 0;
  int TrickCount = 0;
  Ref<SoundController> SC;
  int Skin = 0, BoardSkin = 0;
  Ref<Text> TrickName;
  std::string Tricks;
  Ref<TrickF> tf;
  Ref<Paramaters> pm;
  float chargeTime = 1;
  float Agility = 0;
  Vec3 normalSlope{0};
  ObjectHandle Freezing;
  int isGround = 0;
  int isTop = 0;
  int LastCheck = 0;
  int soCheck = 0;
  float slopeTime = 0;
  int SpinRemote = 0;
  int SpinCheck = 0, SCount = 0, RCount = 0;
  float DeltaRotation = 0;
  float SpinPoint = 0;
  int Limitations = 0;
  int slopeCount = 0;
  float AbsoAngle = 0, slope = 0;
  int BigSlopeFlag = 0;
  float TrickNameTime = 0;
  int BugCount = 0;
  int pcount = 0;
  std::vector<Material> BoardsMaterials;  // one per board number
  ObjectHandle skateBoard;
  // Step state the shared ride steps keep; nothing else reads it.
  FreeRideState ride;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void onEnable();
  void onDisable();

  void SetKinematic(bool flag, bool flagx);
  void hitGun();

  // Reaches 10 here, not 20.
  float GetDistance();
  GameObject* GetObject();
  GameObject* GetObjectAir();
  // Reaches 5 here, not 2.
  GameObject* GetObjectDown();
  Vec3 AlignSlope();
  float GetSlopeBig();
  float GetSlopeX();
  float GetSlopeBigY();
  GameObject* GetHalfDown();

 private:
  void stats();
  void trickName();
  void spin(float x);
  void trickAir(float x);
  void nearGround(float x, float y);
  void forceJump();
  void steer(float x, float y);
  void coastBySlope();
  void airStep();
  void stuckFall();
  void turnAround();
  void land(bool withSpin);
};

}  // namespace tv

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Paramaters.h"
#include "shell/SoundController.h"
#include "skater/AxleInfo.h"
#include "skater/FreeRide.h"
#include "skater/PlayerControll.h"
#include "skater/TrickF.h"
#include "skater/VcamWork2.h"
#include "skater/isLandCheck.h"

namespace tv {

struct Collision;

// A free-skate rider on the trick stick: reads the steering stick in the physics step,
// pushes on its own rhythm, spins faster the longer the stick is held in the air and scores
// every landing. Everything else it rides exactly as the free-skate rider does.
class ControllMega : public Component {
 public:
  std::unique_ptr<PlayerControll> playerInput;
  Vec3 dir{0};
  Vec3 MaeZahyoTrick{0};
  Vec2 movementInput{0};
  float speed = 0;
  float MaxSpeed = 0;
  Ref<Animator> animCon;
  ObjectHandle Character;
  int tcount = 0;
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
  Ref<ImpulseSource> source;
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
  float SpinPoint = 0;
  int RCount = 0;
  std::vector<AxleInfo> axleInfos;
  float maxMotorTorque = 0, motor = 0;
  ObjectHandle Front, Lear;
  float PushCount = 0;
  int oCount = 0;
  Ref<isLandCheck> IL;
  int cint = 0;
  float gcount = 0, tude = 0;
  // The remote spin switch, 1 or 2 when set, else 0; nothing here uses it.
  int SpinRemote = 0;
  // Flat speed (m/s) from which pushing adds no more; 0 pushes at any speed.
  float PushTopSpeed = 0;
  // Step state the shared ride steps keep; nothing else reads it.
  FreeRideState ride;

  std::vector<Material> BoardsMaterials;  // one per board number
  ObjectHandle skateBoard;
  // Air-spin rate and its growth: the longer the stick is held in the air, the faster.
  float RotSpeed = 1, RotSpeedx = 1;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void onEnable();
  void onDisable();

  void SetKinematic(bool flag, bool flagx);
  void ApplyLocalPositionToVisuals(WheelCollider& collider);
  void hitGun();

  float GetDistance();
  float GetDistanceX();
  GameObject* GetObject();
  GameObject* GetObjectAir();
  GameObject* GetObjectDown();
  Vec3 GetObjectGri();
  Vec3 AlignSlope();
  Vec3 AlignSlopeAir();
  float GetSlope();
  float GetSlopeBig();
  float GetSlopeX();
  float GetSlopeBigY();
  GameObject* GetHalfDown();

 private:
  void readStick();
  void steerAndPush();
  void airStep();
  void groundStep();
  void nearGround();
  void land();
};

}  // namespace tv

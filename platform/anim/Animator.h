#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"

namespace tv {

struct AnimatorStateEvent {
  enum class Kind { Enter, Exit };
  Kind kind = Kind::Enter;
  int layer = 0;
  std::string_view state;
  std::string_view clip;
};

// Plays an AnimatorController on the bones under its object: descendants found by name
// (or by a path with '/') on the first advance; bones that are missing are skipped.
// Parameters, state queries and IK goals are for behaviours; the AnimatorSystem advances
// it after Update.
//
// During a blend the "current" state is the destination: currentStateName(),
// currentClipName() and normalizedTime() describe where the animator is going, and
// previousStateName() the state it is blending out of.
class Animator : public Component {
 public:
  // Content fields.
  std::string controller;        // content/animators/<controller>.json
  float speed = 1;               // playback rate; 0 freezes
  bool applyRootMotion = false;  // accepted for content; the root is never moved

  void Awake() override;
  void OnDestroy() override;

  // Loads (or switches to) a controller now and restarts in its default states.
  // Throws ContentError for a missing or broken asset.
  void setController(const std::string& name);
  const AnimatorController* asset() const { return asset_.get(); }

  // ---- Parameters (unknown names are ignored with one debug line each) ----
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // The same by precomputed id, for behaviours that cache them.
  static int StringToHash(std::string_view name);
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetInteger(int id, int value);
  int GetInteger(int id) const;

  // ---- States (layer 0 unless given) ----
  std::string_view currentStateName(int layer = 0) const;
  std::string_view currentClipName(int layer = 0) const;
  bool IsName(std::string_view stateName, int layer = 0) const;
  // Grows past 1 as a state keeps playing: 1.5 is one and a half loops (or, for a state
  // that does not loop, half its length past the end while it holds its last pose).
  float normalizedTime(int layer = 0) const;
  float currentStateLength(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  std::string_view previousStateName(int layer = 0) const;  // empty when not blending

  void SetSpeed(float s) { speed = s; }
  float GetSpeed() const { return speed; }
  // Jumps to a state at once (restarting it when it is the current one) / blends into it
  // over `duration` seconds. An unknown state is ignored with a debug line.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view stateName, float duration, int layer = 0);
  int layerCount() const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // ---- Inverse kinematics ----
  // Goals persist until changed. With weight above 0 the two-bone chain named in the
  // asset's "ikChains" is bent toward the goal after the clip pose is written.
  struct IKGoalState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  void SetIKPosition(AvatarIKGoal goal, const Vec3& worldPosition);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const Quat& worldRotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  const IKGoalState& ikGoal(AvatarIKGoal goal) const { return ik_[static_cast<int>(goal)]; }

  // ---- Listeners, dropped once their owner's object is gone ----
  using StateListener = std::function<void(const AnimatorStateEvent&)>;
  using IKListener = std::function<void(int layer)>;
  // Enter when a state starts (also the default state on the first advance), exit when
  // its blend out ends. Called after the frame's pose is written.
  void addStateListener(Component& owner, StateListener listener);
  // Called each advance between the pose and the IK solve: the place to set IK goals.
  void addIKListener(Component& owner, IKListener listener);

  // Finds the bones again (after the rig under the object changed).
  void Rebind();

  // One step of the state machine and the pose; the AnimatorSystem calls it.
  void advance(float dt);

 private:
  struct Layer {
    int state = 0;
    float time = 0;  // normalised
    bool blending = false;
    int fromState = -1;  // -1: blending from `snapshot`
    float fromTime = 0;
    float blendElapsed = 0, blendDuration = 0;
    float weight = 1;
    Pose snapshot;
    Pose pose;  // this layer's output of the last advance
  };
  template <typename Fn>
  struct Listener {
    ObjectHandle owner;
    Fn fn;
  };

  void ensureAsset();
  int param(std::string_view name, const char* what) const;
  int paramById(int id, const char* what) const;
  void warnOnce(std::string_view what) const;
  void reset();
  bool conditionsHold(const AnimatorTransition& t) const;
  void startTransition(int layerIndex, int to, float duration, float offset);
  void queue(AnimatorStateEvent::Kind kind, int layer, int state);
  void bindBones();
  void sampleState(int layer, int state, float time, Pose& out) const;
  void layerPose(int layerIndex, Pose& out);
  void writePose(const Pose& pose);
  void solveIK();
  const AnimatorState* stateOf(int layer, int state) const;

  std::shared_ptr<const AnimatorController> asset_;
  bool triedLoad_ = false;
  std::vector<double> values_;
  std::vector<int> hashes_;
  std::vector<Layer> layers_;
  std::vector<ObjectHandle> bones_;       // by the asset's bone index; empty when not found
  std::vector<GameObject*> boneObjects_;  // bones_ read at boneObjectsVersion_
  uint64_t boneObjectsVersion_ = UINT64_MAX;
  bool bound_ = false;
  Pose rest_, from_, to_, layerOut_, final_;
  IKGoalState ik_[kIKGoalCount];
  std::vector<Listener<StateListener>> stateListeners_;
  std::vector<Listener<IKListener>> ikListeners_;
  struct PendingEvent {
    AnimatorStateEvent::Kind kind;
    int layer;
    int state;
  };
  std::vector<PendingEvent> events_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace tv

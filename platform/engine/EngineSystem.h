#pragma once

namespace tv {

class World;

// A service that joins the world's loop (physics, animators, cameras, renderer, audio).
// Each system is made on first use through World::system<T>() and runs, within a phase,
// in the order of its kOrder.
class EngineSystem {
 public:
  explicit EngineSystem(World& world) : world_(world) {}
  virtual ~EngineSystem() = default;
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;

  virtual void beginFrame() {}              // before anything else of a frame
  virtual void physicsStep(float dt) {}     // inside each fixed step, after the callbacks
  virtual void dispatchContacts() {}        // right after the physics step
  virtual void afterUpdate() {}             // after the per-frame callbacks: animators
  virtual void afterLateUpdate() {}         // after the after-frame callbacks: cameras
  virtual void render() {}
  virtual void endFrame() {}                // after end-of-frame destruction
  virtual void sceneUnloading() {}          // before the old scene's objects go
  virtual void sceneLoaded() {}             // after the new scene's objects woke
  virtual void releaseUnusedAssets() {}

 protected:
  World& world() const { return world_; }

 private:
  World& world_;
};

}  // namespace tv

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/ComponentRoster.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngImage.h"

namespace tv {

class GameObject;
class Window;

// Draws the world from the main camera into the attached window: the sky, every enabled
// MeshRenderer under one sun and the scene's ambient light and linear fog, blob shadows and
// particles. Without a window (headless) it makes no GL call at all, yet still simulates
// particles and answers worldToScreen.
//
// Scene "settings" it reads: "clearColor": [r, g, b], "ambient": [r, g, b],
// "fog": {"color": [r, g, b], "start": s, "end": e},
// "sky": {"top": [r, g, b], "horizon": [r, g, b], "bottom": [r, g, b]}.
//
// Meshes are drawn instanced: the frame's visible renderers are sorted by texture and mesh
// and each run of equal ones is one draw call; GPU meshes are cached per shape and
// parameters (equal inline meshes share one too).
//
// After render() the GL state is: no program, no vertex array, depth test, blending and
// face culling off, front faces counter-clockwise (GL's default), depth writes on, the
// viewport covering the window.
class RenderSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 400;

  struct Look {
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool hasClearColor = false;
    Color ambient{0.42f, 0.44f, 0.50f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStart = 30, fogEnd = 200;
    bool sky = false;
    Color skyTop{0.25f, 0.45f, 0.85f, 1}, skyHorizon{0.75f, 0.85f, 0.95f, 1},
        skyBottom{0.35f, 0.35f, 0.38f, 1};
  };

  struct View {
    bool valid = false;  // false: no camera to look through
    Mat4 view{1}, projection{1}, viewProjection{1};
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60, nearClip = 0.3f, farClip = 1000;
    int width = 0, height = 0;
  };

  struct ShadowPlacement {
    Vec3 centre;
    Vec3 normal;
    float radius;
    float alpha;
  };

  struct Stats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int triangles = 0;  // of the meshes drawn
    int particles = 0;
    int shadows = 0;
    size_t cachedMeshes = 0;
  };

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Creates the GL resources in the window's context. A headless world refuses
  // (std::logic_error); a broken driver throws std::runtime_error.
  void attachWindow(Window& window);
  Window* window() const { return window_; }  // null when headless
  // Frees the GL resources; call while the window still exists.
  void detachWindow();
  bool attached() const { return gpu_ != nullptr; }

  // Pixels from the top left of the window (or of the input's screen size when headless);
  // z is the distance in front of the camera, <= 0 for a point behind it or no camera.
  Vec3 worldToScreen(const Vec3& point) const;
  View currentView() const;
  // The enabled Camera on the active object tagged "MainCamera", or null (then that
  // object is looked through with Camera defaults, if there is one). While the camera
  // brain shows a virtual camera on that object, the lens is the brain's.
  Camera* mainCamera() const;

  // The colour buffer as drawn so far this frame (before the window swaps), rows top
  // first. Empty when no window is attached.
  PngImage readPixels() const;
  // Throws std::runtime_error naming the path when nothing was drawn or it cannot be written.
  void saveScreenshot(const std::string& path) const;

  // Where a blob shadow lies this frame, or nothing when there is no ground below it.
  std::optional<ShadowPlacement> placeShadow(const BlobShadow& shadow) const;

  const Look& look() const { return look_; }
  // Fog in this colour until the next scene load, at the scene's distances (or the
  // defaults when the scene has no fog).
  void setFogColor(const Color& color);
  const Stats& lastStats() const { return stats_; }

  void add(MeshRenderer& c) { renderers_.add(c); }
  void remove(MeshRenderer& c) { renderers_.remove(c); }
  void add(Camera& c) { cameras_.add(c); }
  void remove(Camera& c) { cameras_.remove(c); }
  void add(Light& c) { lights_.add(c); }
  void remove(Light& c) { lights_.remove(c); }
  void add(ParticleSystem& c) { particles_.add(c); }
  void remove(ParticleSystem& c) { particles_.remove(c); }
  void add(BlobShadow& c) { shadows_.add(c); }
  void remove(BlobShadow& c) { shadows_.remove(c); }

  void afterUpdate() override;
  void render() override;
  void sceneLoaded() override;
  void releaseUnusedAssets() override;

 private:
  struct Gpu;
  void readLook();
  GameObject* cameraObject(Camera** camera) const;
  // With `sky`, the sky goes in after the opaque meshes and before the blended ones.
  void drawMeshes(const View& view, bool sky);
  void drawQuads(const View& view);
  void drawSky(const View& view);

  Look look_;
  ComponentRoster<MeshRenderer> renderers_;
  ComponentRoster<Camera> cameras_;
  ComponentRoster<Light> lights_;
  ComponentRoster<ParticleSystem> particles_;
  ComponentRoster<BlobShadow> shadows_;
  Window* window_ = nullptr;
  std::weak_ptr<void> windowLifetime_;
  std::unique_ptr<Gpu> gpu_;
  // Renderers hold pointers into the GPU caches made under this number; it changes
  // whenever those caches go (release of assets, a new window).
  uint32_t cacheGeneration_ = 1;
  Stats stats_;
  // An object tagged "MainCamera" without a Camera; searched for again only now and then.
  mutable ObjectHandle bareCamera_;
  mutable int64_t bareCameraSearchedAt_ = -1000;
};

}  // namespace tv

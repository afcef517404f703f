#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/camera/CameraBrain.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlHandle.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Window.h"

namespace tv {

struct GpuMesh {
  GlVertexArray vao;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei indexCount = 0;
  Vec3 centre{0};
  float radius = 0;
  uint32_t id = 0;
};

struct GpuTexture {
  GlTexture texture;
  uint32_t id = 0;  // 0: the picture could not be had; drawn untextured
};

namespace {

struct QuadInstance {
  Vec3 centre;
  Vec3 axisU;
  Vec3 axisV;
  Vec4 color;
};

// One mesh instance as the lit shader reads it (attributes 3 to 12).
struct MeshInstance {
  Mat4 model;
  Vec3 normal0, normal1, normal2;
  Vec4 color;
  Vec4 emissionUnlit;
  Vec2 tiling;
};
constexpr GLuint kFirstInstanceAttribute = 3;

struct DrawItem {
  uint64_t key;
  float distance;     // of the bounding sphere's centre from the camera
  float runDistance;  // the nearest of its run
  const MeshRenderer* renderer;
  const GpuMesh* mesh;
  const GpuTexture* texture;
  Mat4 model;
};

struct LitUniforms {
  GLint viewProjection, texture, lightDirection, lightColor, ambient, cameraPosition, fog, fogColor,
      fogRange;
};

struct SkyUniforms {
  GLint inverseViewProjection, cameraPosition, top, horizon, bottom;
};

struct QuadUniforms {
  GLint viewProjection, softStart, cameraPosition, fog, fogColor, fogRange;
};

Vec3 rgb(const Color& c) {
  return {c.r, c.g, c.b};
}

std::string inlineKey(const MeshDesc& d) {
  // FNV-1a over the raw data: equal inline meshes (copies of one template) share a buffer.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(d.vertices.data(), d.vertices.size() * sizeof(Vec3));
  mix(d.normals.data(), d.normals.size() * sizeof(Vec3));
  mix(d.uvs.data(), d.uvs.size() * sizeof(Vec2));
  mix(d.indices.data(), d.indices.size() * sizeof(int));
  return fmt::format("inline:{:016x}:{}:{}", h, d.vertices.size(), d.indices.size());
}

std::unique_ptr<GpuMesh> upload(const MeshData& m, uint32_t id) {
  auto g = std::make_unique<GpuMesh>();
  g->id = id;
  std::vector<float> interleaved;
  interleaved.reserve(m.positions.size() * 8);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3& p = m.positions[i];
    const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
    const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  // Indices that point past the vertices (inline data changed by code) would read
  // outside the buffer: such triangles are dropped.
  std::vector<uint32_t> indices;
  indices.reserve(m.indices.size());
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    if (m.indices[t] >= m.positions.size() || m.indices[t + 1] >= m.positions.size() ||
        m.indices[t + 2] >= m.positions.size())
      continue;
    indices.insert(indices.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
  }
  g->indexCount = static_cast<GLsizei>(indices.size());
  const Vec3 lo = m.boundsMin(), hi = m.boundsMax();
  g->centre = (lo + hi) * 0.5f;
  for (const Vec3& p : m.positions) g->radius = std::max(g->radius, glm::distance(p, g->centre));

  GLuint id3[3];
  glGenVertexArrays(1, &id3[0]);
  glGenBuffers(2, &id3[1]);
  g->vao.reset(id3[0]);
  g->vertices.reset(id3[1]);
  g->indices.reset(id3[2]);
  glBindVertexArray(g->vao.get());
  glBindBuffer(GL_ARRAY_BUFFER, g->vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  // The instance attributes are pointed at the frame's instance buffer before each draw.
  for (GLuint a = kFirstInstanceAttribute; a <= kFirstInstanceAttribute + 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return g;
}

bool isRound(const MeshDesc& d) {
  return d.shape == "capsule" || d.shape == "sphere" || d.shape == "cylinder";
}

// A round shape is drawn with as few segments as keep its outline within a quarter pixel
// of the circle (the sagitta r (1 - cos(pi / n)) ~ r pi^2 / (2 n^2)), never more than its
// own: a rider seen across a park needs a third of the triangles it has up close, and a
// software renderer pays for every one. Multiples of four keep a capsule's caps whole.
int segmentsFor(const MeshDesc& d, float radiusPixels) {
  const int full = std::clamp(d.segments, 3, 256);
  const float needed = std::acos(-1.0f) * std::sqrt(2 * std::max(radiusPixels, 0.0f));
  const int rounded = (static_cast<int>(std::ceil(std::min(needed, 256.0f))) + 3) / 4 * 4;
  return std::min(full, std::max(8, rounded));
}

// GL's first row is the bottom one, a picture's the top one.
std::vector<uint8_t> flipRows(const std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(rgba.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + static_cast<long>(row * y), row,
                flipped.begin() + static_cast<long>(row * (height - 1 - y)));
  return flipped;
}

// Frustum planes (normal, distance) of a GL-style view-projection; a point is inside
// when dot(n, p) + d >= 0 for all six.
void frustumPlanes(const Mat4& m, Vec4 out[6]) {
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  out[0] = r3 + r0;
  out[1] = r3 - r0;
  out[2] = r3 + r1;
  out[3] = r3 - r1;
  out[4] = r3 + r2;
  out[5] = r3 - r2;
  for (int i = 0; i < 6; ++i) out[i] /= glm::length(Vec3(out[i]));
}

}  // namespace

struct RenderSystem::Gpu {
  // Indexed by litVariant().
  std::unique_ptr<ShaderProgram> lit[4];
  LitUniforms lu[4]{};
  std::unique_ptr<ShaderProgram> sky, quad;
  SkyUniforms su{};
  QuadUniforms qu{};
  GlVertexArray emptyVao;
  GlVertexArray quadVao;
  GlBuffer quadBuffer;
  size_t quadCapacity = 0;  // instances
  GlBuffer meshInstanceBuffer;
  size_t meshInstanceCapacity = 0;

  std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes;
  std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures;
  uint32_t nextMeshId = 1;
  uint32_t nextTextureId = 1;

  std::vector<DrawItem> items;
  std::vector<MeshInstance> instances;
  std::vector<QuadInstance> quads;

  void pointMeshInstanceAttributes(size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, meshInstanceBuffer.get());
    const GLsizei stride = sizeof(MeshInstance);
    const size_t base = firstInstance * sizeof(MeshInstance);
    auto at = [&](GLuint a, GLint n, size_t offset) {
      glVertexAttribPointer(kFirstInstanceAttribute + a, n, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offset));
    };
    for (GLuint c = 0; c < 4; ++c) at(c, 4, offsetof(MeshInstance, model) + c * sizeof(Vec4));
    at(4, 3, offsetof(MeshInstance, normal0));
    at(5, 3, offsetof(MeshInstance, normal1));
    at(6, 3, offsetof(MeshInstance, normal2));
    at(7, 4, offsetof(MeshInstance, color));
    at(8, 4, offsetof(MeshInstance, emissionUnlit));
    at(9, 2, offsetof(MeshInstance, tiling));
  }

  void pointQuadAttributes(size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer.get());
    const GLsizei stride = sizeof(QuadInstance);
    const size_t base = firstInstance * sizeof(QuadInstance);
    const size_t offsets[4] = {offsetof(QuadInstance, centre), offsetof(QuadInstance, axisU),
                               offsetof(QuadInstance, axisV), offsetof(QuadInstance, color)};
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(a, a == 3 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsets[a]));
  }
};

// ---- Set-up -------------------------------------------------------------------------

RenderSystem::RenderSystem(World& world) : EngineSystem(world) {
  readLook();
}

RenderSystem::~RenderSystem() {
  detachWindow();
}

void RenderSystem::attachWindow(Window& window) {
  if (world().headless()) throw std::logic_error("a headless world has no window to draw into");
  detachWindow();
  window.makeCurrent();
  auto gpu = std::make_unique<Gpu>();
  for (int variant = 0; variant < 4; ++variant) {
    std::string vertex = shaders::kLitVertex, fragment = shaders::kLitFragment, name = "lit";
    for (const auto& [bit, define] : {std::pair{1, "TEXTURED"}, std::pair{2, "DOUBLE_SIDED"}}) {
      if (!(variant & bit)) continue;
      vertex = shaders::withDefine(vertex.c_str(), define);
      fragment = shaders::withDefine(fragment.c_str(), define);
      name += std::string(" ") + define;
    }
    gpu->lit[variant] = std::make_unique<ShaderProgram>(vertex.c_str(), fragment.c_str(), name);
  }
  gpu->sky = std::make_unique<ShaderProgram>(shaders::kSkyVertex, shaders::kSkyFragment, "sky");
  gpu->quad = std::make_unique<ShaderProgram>(shaders::kQuadVertex, shaders::kQuadFragment, "quad");
  auto litUniforms = [](const ShaderProgram& L) {
    return LitUniforms{L.uniform("uViewProjection"),
                       L.uniform("uTexture"),
                       L.uniform("uLightDirection"),
                       L.uniform("uLightColor"),
                       L.uniform("uAmbient"),
                       L.uniform("uCameraPosition"),
                       L.uniform("uFog"),
                       L.uniform("uFogColor"),
                       L.uniform("uFogRange")};
  };
  for (int variant = 0; variant < 4; ++variant) gpu->lu[variant] = litUniforms(*gpu->lit[variant]);
  const ShaderProgram& S = *gpu->sky;
  gpu->su = {S.uniform("uInverseViewProjection"), S.uniform("uCameraPosition"), S.uniform("uTop"),
             S.uniform("uHorizon"), S.uniform("uBottom")};
  const ShaderProgram& Q = *gpu->quad;
  gpu->qu = {Q.uniform("uViewProjection"), Q.uniform("uSoftStart"),
             Q.uniform("uCameraPosition"), Q.uniform("uFog"),
             Q.uniform("uFogColor"),       Q.uniform("uFogRange")};

  GLuint ids[2];
  glGenVertexArrays(2, ids);
  gpu->emptyVao.reset(ids[0]);
  gpu->quadVao.reset(ids[1]);
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  gpu->quadBuffer.reset(buffers[0]);
  gpu->meshInstanceBuffer.reset(buffers[1]);
  glBindVertexArray(gpu->quadVao.get());
  glBindBuffer(GL_ARRAY_BUFFER, gpu->quadBuffer.get());
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  gpu->items.reserve(1024);
  gpu->instances.reserve(1024);
  gpu->quads.reserve(1024);

  window_ = &window;
  windowLifetime_ = window.lifetime();
  gpu_ = std::move(gpu);
}

void RenderSystem::detachWindow() {
  if (!gpu_) return;
  // With the window gone its context took every object along; nothing is left to free.
  if (!windowLifetime_.expired()) window_->makeCurrent();
  gpu_.reset();
  ++cacheGeneration_;
  window_ = nullptr;
  windowLifetime_.reset();
}

void RenderSystem::sceneLoaded() {
  readLook();
  bareCamera_.reset();
  bareCameraSearchedAt_ = -1000;
}

void RenderSystem::setFogColor(const Color& color) {
  look_.fog = true;
  look_.fogColor = color;
}

void RenderSystem::releaseUnusedAssets() {
  if (!gpu_) return;
  gpu_->meshes.clear();
  gpu_->textures.clear();
  ++cacheGeneration_;
}

void RenderSystem::readLook() {
  look_ = Look{};
  const json& s = world().sceneSettings();
  if (!s.is_object()) return;
  const std::string file = world().sceneName().empty()
                               ? std::string("scene settings")
                               : world().content().pathOf("scenes", world().sceneName());
  LoadContext ctx(world(), file);
  // A bad value is reported and left at its default; the scene still plays.
  auto guarded = [&](const char* key, auto read) {
    if (!s.contains(key)) return false;
    try {
      read(s[key], std::string("/settings/") + key);
      return true;
    } catch (const ContentError& e) {
      world().log().error(e.what());
      return false;
    }
  };
  auto object =
      [&](const json& j, const std::string& p,
          std::initializer_list<
              std::pair<const char*, std::function<void(const json&, const std::string&)>>>
              keys) {
        if (!j.is_object()) ctx.fail(p, "an object", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
          bool known = false;
          std::string names;
          for (const auto& [name, read] : keys) {
            names += (names.empty() ? "" : ", ") + std::string(name);
            if (it.key() == name) {
              read(it.value(), p + "/" + name);
              known = true;
            }
          }
          if (!known) ctx.fail(p + "/" + it.key(), "one of " + names);
        }
      };
  look_.hasClearColor = guarded("clearColor", [&](const json& j, const std::string& p) {
    Codec<Color>::read(j, look_.clearColor, ctx, p);
  });
  guarded("ambient", [&](const json& j, const std::string& p) {
    Codec<Color>::read(j, look_.ambient, ctx, p);
  });
  look_.fog = guarded("fog", [&](const json& j, const std::string& p) {
    Look l = look_;
    object(
        j, p,
        {{"color",
          [&](const json& v, const std::string& q) { Codec<Color>::read(v, l.fogColor, ctx, q); }},
         {"start",
          [&](const json& v, const std::string& q) { Codec<float>::read(v, l.fogStart, ctx, q); }},
         {"end",
          [&](const json& v, const std::string& q) { Codec<float>::read(v, l.fogEnd, ctx, q); }}});
    if (l.fogEnd <= l.fogStart) ctx.fail(p + "/end", "a distance beyond start", j["end"]);
    look_ = l;
  });
  look_.sky = guarded("sky", [&](const json& j, const std::string& p) {
    Look l = look_;
    object(j, p,
           {{"top",
             [&](const json& v, const std::string& q) { Codec<Color>::read(v, l.skyTop, ctx, q); }},
            {"horizon", [&](const json& v,
                            const std::string& q) { Codec<Color>::read(v, l.skyHorizon, ctx, q); }},
            {"bottom", [&](const json& v, const std::string& q) {
               Codec<Color>::read(v, l.skyBottom, ctx, q);
             }}});
    look_ = l;
  });
}

// ---- Cameras and projection ---------------------------------------------------------

GameObject* RenderSystem::cameraObject(Camera** camera) const {
  *camera = nullptr;
  for (Camera* c : cameras_.items()) {
    GameObject& o = c->gameObject();
    if (c->isActiveAndEnabled() && !o.isDestroying() && o.compareTag("MainCamera")) {
      *camera = c;
      return &o;
    }
  }
  auto usable = [](GameObject* o) {
    return o && o->activeInHierarchy() && !o->isDestroying() && o->compareTag("MainCamera") &&
           !o->getComponent<Camera>();
  };
  if (GameObject* o = bareCamera_.get(); usable(o)) return o;
  // The tag search walks the scene; without a camera it runs twice a second, not per frame.
  const int64_t frame = world().time().frameCount;
  if (frame - bareCameraSearchedAt_ < 30) return nullptr;
  bareCameraSearchedAt_ = frame;
  GameObject* found = world().findWithTag("MainCamera");
  bareCamera_ = usable(found) ? found : nullptr;
  return bareCamera_.get();
}

Camera* RenderSystem::mainCamera() const {
  Camera* c = nullptr;
  cameraObject(&c);
  return c;
}

RenderSystem::View RenderSystem::currentView() const {
  View v;
  if (window_ && !windowLifetime_.expired()) {
    v.width = window_->width();
    v.height = window_->height();
  } else {
    v.width = world().input().screenWidth;
    v.height = world().input().screenHeight;
  }
  Camera* camera = nullptr;
  GameObject* object = cameraObject(&camera);
  if (!object || v.width <= 0 || v.height <= 0) return v;
  const Camera defaults;
  const Camera& lens = camera ? *camera : defaults;
  v.valid = true;
  v.position = object->transform().position();
  v.rotation = object->transform().rotation();
  v.fieldOfView = lens.fieldOfView;
  v.nearClip = lens.nearClip;
  v.farClip = lens.farClip;
  // The brain has already moved this object to its shot; its lens goes with it.
  if (const auto* brain = world().findSystem<CameraBrain>();
      brain && brain->activeCamera() && brain->mainCamera() == object) {
    v.fieldOfView = brain->fieldOfView();
    v.nearClip = brain->nearClip();
    v.farClip = brain->farClip();
  }
  v.view = Camera::view(v.position, v.rotation);
  v.projection = Camera::projection(v.fieldOfView, static_cast<float>(v.width) / v.height,
                                    v.nearClip, v.farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

Vec3 RenderSystem::worldToScreen(const Vec3& point) const {
  const View v = currentView();
  if (!v.valid) return Vec3(0);
  const Vec4 clip = v.viewProjection * Vec4(point, 1);
  const float depth = (v.view * Vec4(point, 1)).z;
  float w = clip.w;
  if (std::abs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  const float nx = clip.x / w, ny = clip.y / w;
  return {(nx * 0.5f + 0.5f) * static_cast<float>(v.width),
          (0.5f - ny * 0.5f) * static_cast<float>(v.height), depth};
}

// ---- Per frame ----------------------------------------------------------------------

void RenderSystem::afterUpdate() {
  const float dt = static_cast<float>(world().time().deltaTime);
  for (ParticleSystem* p : particles_.items())
    if (!p->gameObject().isDestroying()) p->simulate(dt);
}

std::optional<RenderSystem::ShadowPlacement> RenderSystem::placeShadow(
    const BlobShadow& shadow) const {
  const Vec3 at = shadow.transform().position();
  const float reach = shadow.maxDistance + shadow.rayStart;
  if (reach <= 0 || shadow.radius <= 0) return std::nullopt;
  const Vec3 origin = at + Vec3(0, shadow.rayStart, 0);
  std::optional<RaycastHit> hit;
  if (PhysicsWorld* physics = world().findSystem<PhysicsWorld>()) {
    // The shadow's own object (a rider's body) must not catch its shadow.
    const GameObject& self = shadow.gameObject();
    hit = physics->raycastFirst(origin, -kUp, reach, [&self](const RaycastHit& h) {
      return !(h.gameObject &&
               (h.gameObject == &self || h.gameObject->transform().isChildOf(self)));
    });
  } else if (origin.y >= shadow.groundHeight && origin.y - shadow.groundHeight <= reach) {
    RaycastHit plane;
    plane.point = {at.x, shadow.groundHeight, at.z};
    plane.normal = kUp;
    hit = plane;
  }
  if (!hit) return std::nullopt;
  const float height = std::max(0.0f, at.y - hit->point.y);
  const float near = shadow.maxDistance > 0 ? 1 - std::min(1.0f, height / shadow.maxDistance) : 1;
  if (near <= 0) return std::nullopt;
  return ShadowPlacement{hit->point, math::normalizeSafe(hit->normal),
                         shadow.radius * (0.5f + 0.5f * near), shadow.opacity * near};
}

void RenderSystem::render() {
  stats_ = {};
  if (!gpu_ || windowLifetime_.expired()) return;
  const View view = currentView();
  glViewport(0, 0, view.width, view.height);
  glDepthMask(GL_TRUE);
  Camera* camera = mainCamera();
  const bool wantSky = !camera || camera->useSky;
  Color clear = camera ? camera->clearColor : Camera().clearColor;
  if (wantSky && look_.hasClearColor) clear = look_.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (view.valid) {
    drawMeshes(view, wantSky && look_.sky);
    drawQuads(view);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  stats_.cachedMeshes = gpu_->meshes.size();
}

// Drawn after the opaque meshes and only where none stands (the triangle lies on the far
// plane, where the cleared depth still is): the software renderer then shades the sky's
// few visible pixels instead of the whole screen. The picture is the same as drawing it
// first, since opaque meshes replace what lies under them.
void RenderSystem::drawSky(const View& view) {
  Gpu& g = *gpu_;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(g.sky->id());
  const Mat4 inv = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(g.su.inverseViewProjection, 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(g.su.cameraPosition, 1, &view.position.x);
  const Vec3 top = rgb(look_.skyTop), horizon = rgb(look_.skyHorizon),
             bottom = rgb(look_.skyBottom);
  glUniform3fv(g.su.top, 1, &top.x);
  glUniform3fv(g.su.horizon, 1, &horizon.x);
  glUniform3fv(g.su.bottom, 1, &bottom.x);
  glBindVertexArray(g.emptyVao.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void RenderSystem::drawMeshes(const View& view, bool sky) {
  Gpu& g = *gpu_;
  Vec4 planes[6];
  frustumPlanes(view.viewProjection, planes);
  // Screen pixels per world unit at one unit in front of the camera.
  const float pixelsPerUnit =
      static_cast<float>(view.height) / (2 * std::tan(glm::radians(view.fieldOfView) / 2));

  g.items.clear();
  for (MeshRenderer* r : renderers_.items()) {
    GameObject& o = r->gameObject();
    if (o.isDestroying()) continue;
    // GPU copies are made when first needed and again whenever the fields changed.
    if (r->cacheGeneration_ != cacheGeneration_ || !(r->builtMesh_ == r->mesh)) {
      const std::string key =
          r->mesh.isInline() ? inlineKey(r->mesh) : Codec<MeshDesc>::write(r->mesh).dump();
      auto& slot = g.meshes[key];
      if (!slot) slot = upload(MeshFactory::build(r->mesh), g.nextMeshId++);
      r->gpuMesh_ = slot.get();
      r->builtMesh_ = r->mesh;
      r->builtSegments_ = r->mesh.segments;
      r->round_ = isRound(r->mesh);
      r->gpuTexture_ = nullptr;
      r->builtTexture_.clear();
      r->cacheGeneration_ = cacheGeneration_;
    }
    if (r->material.texture != r->builtTexture_ ||
        (!r->gpuTexture_ && !r->material.texture.empty())) {
      r->builtTexture_ = r->material.texture;
      r->gpuTexture_ = nullptr;
      if (!r->material.texture.empty()) {
        auto& slot = g.textures[r->material.texture];
        if (!slot) {
          slot = std::make_unique<GpuTexture>();
          const std::string& name = r->material.texture;
          try {
            if (!validTexturePath(name))
              throw std::runtime_error("'" + name + "' is not a .png path inside content/textures");
            PngImage img = PngImage::load(
                (std::filesystem::path(world().content().root()) / "textures" / name).string());
            const std::vector<uint8_t> flipped = flipRows(img.rgba(), img.width(), img.height());
            GLuint tex;
            glGenTextures(1, &tex);
            slot->texture.reset(tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, flipped.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            slot->id = g.nextTextureId++;
          } catch (const std::exception& e) {
            world().log().error(fmt::format("texture of '{}' not drawn: {}", o.path(), e.what()));
          }
        }
        r->gpuTexture_ = slot.get();
      }
    }
    const GpuMesh* mesh = r->gpuMesh_;
    if (!mesh || mesh->indexCount == 0) continue;
    const Mat4 model = o.transform().localToWorld();
    const Vec3 centre = Vec3(model * Vec4(mesh->centre, 1));
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = mesh->radius * scale;
    bool outside = false;
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) outside = true;
    if (outside) {
      ++stats_.meshesCulled;
      continue;
    }
    if (r->round_) {
      const float away = std::max(glm::distance(centre, view.position) - radius, view.nearClip);
      const int segments = segmentsFor(r->mesh, r->mesh.radius * scale * pixelsPerUnit / away);
      if (segments != r->builtSegments_) {
        MeshDesc coarser = r->mesh;
        coarser.segments = segments;
        auto& slot = g.meshes[Codec<MeshDesc>::write(coarser).dump()];
        if (!slot) slot = upload(MeshFactory::build(coarser), g.nextMeshId++);
        r->gpuMesh_ = mesh = slot.get();
        r->builtSegments_ = segments;
      }
    }
    stats_.triangles += static_cast<int>(mesh->indexCount / 3);
    const Material& m = r->material;
    const GpuTexture* tex = r->gpuTexture_ && r->gpuTexture_->id ? r->gpuTexture_ : nullptr;
    // Opaque first, grouped by face culling, texture and mesh so that each group is one
    // instanced draw; blended ones after, far to near.
    const uint64_t key = (uint64_t(m.transparent()) << 63) | (uint64_t(m.doubleSided) << 62) |
                         (uint64_t(tex ? tex->id & 0x3fffff : 0) << 32) | mesh->id;
    const float distance = glm::distance(centre, view.position);
    g.items.push_back({key, distance, distance, r, mesh, tex, model});
  }
  std::sort(g.items.begin(), g.items.end(), [](const DrawItem& a, const DrawItem& b) {
    const bool ta = a.key >> 63, tb = b.key >> 63;
    if (ta != tb) return tb;
    if (ta) return a.distance > b.distance;
    if (a.key != b.key) return a.key < b.key;
    return a.distance < b.distance;
  });
  // Opaque runs near to far, each by its nearest copy, and near to far inside a run: the
  // software renderer does not shade what is already hidden. Between faces at equal depth
  // the run drawn first wins.
  size_t opaqueEnd = 0;
  for (size_t first = 0; first < g.items.size() && !(g.items[first].key >> 63);) {
    size_t end = first + 1;
    while (end < g.items.size() && g.items[end].key == g.items[first].key) ++end;
    for (size_t i = first; i < end; ++i) g.items[i].runDistance = g.items[first].distance;
    first = opaqueEnd = end;
  }
  std::stable_sort(
      g.items.begin(), g.items.begin() + static_cast<long>(opaqueEnd),
      [](const DrawItem& a, const DrawItem& b) { return a.runDistance < b.runDistance; });

  g.instances.clear();
  for (const DrawItem& it : g.items) {
    const Material& m = it.renderer->material;
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(it.model)));
    g.instances.push_back(
        {it.model, n[0], n[1], n[2], Vec4(m.color.r, m.color.g, m.color.b, m.color.a),
         Vec4(m.emission.r, m.emission.g, m.emission.b, m.unlit ? 1.0f : 0.0f), m.tiling});
  }
  if (g.instances.empty()) {
    if (sky) drawSky(view);
    return;
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.meshInstanceBuffer.get());
  if (g.instances.size() > g.meshInstanceCapacity) {
    g.meshInstanceCapacity = std::max(g.instances.size(), g.meshInstanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.meshInstanceCapacity * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(g.instances.size() * sizeof(MeshInstance)),
                  g.instances.data());

  const Light* sun = nullptr;
  for (const Light* l : lights_.items()) {
    if (!l->isActiveAndEnabled() || l->gameObject().isDestroying()) continue;
    if (!sun || l->intensity > sun->intensity) sun = l;
  }
  // A scene without a light still reads as daylight: a default sun high in the south-west.
  const Vec3 towardsLight =
      math::normalizeSafe(-(sun ? sun->transform().forward() : math::euler(50, -30, 0) * kForward));
  const Light fallback;
  const Vec3 lightColor = rgb(sun ? sun->color : fallback.color) * (sun ? sun->intensity : 1.0f);
  const Vec3 ambient = rgb(look_.ambient);
  const Vec3 fogColor = rgb(look_.fogColor);
  for (int variant = 0; variant < 4; ++variant) {
    const LitUniforms& u = g.lu[variant];
    glUseProgram(g.lit[variant]->id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(u.cameraPosition, 1, &view.position.x);
    glUniform3fv(u.lightDirection, 1, &towardsLight.x);
    glUniform3fv(u.lightColor, 1, &lightColor.x);
    glUniform3fv(u.ambient, 1, &ambient.x);
    glUniform1i(u.fog, look_.fog ? 1 : 0);
    glUniform3fv(u.fogColor, 1, &fogColor.x);
    glUniform2f(u.fogRange, look_.fogStart, look_.fogEnd);
    glUniform1i(u.texture, 0);
  }
  glActiveTexture(GL_TEXTURE0);

  // The lit programs' state; taken again after the sky.
  auto litState = [&] {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our outward faces wind clockwise seen from outside
  };
  litState();

  const GpuTexture* boundTexture = nullptr;
  bool textureSet = false, culling = true, blending = false, skyPending = sky;
  int program = 3;  // the last one is in use after the uniforms
  for (size_t first = 0; first < g.items.size();) {
    const DrawItem& it = g.items[first];
    size_t end = first + 1;
    while (end < g.items.size() && g.items[end].key == it.key) ++end;
    const Material& m = it.renderer->material;
    if (skyPending && m.transparent()) {
      // Blended meshes go over the sky.
      drawSky(view);
      skyPending = false;
      litState();
      culling = true;
      program = -1;
    }
    if (const int wanted = (it.texture ? 1 : 0) | (m.doubleSided ? 2 : 0); wanted != program) {
      program = wanted;
      glUseProgram(g.lit[program]->id());
    }
    if (!textureSet || it.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, it.texture ? it.texture->texture.get() : 0);
      boundTexture = it.texture;
      textureSet = true;
    }
    if (culling == m.doubleSided) {
      culling = !m.doubleSided;
      culling ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    }
    if (m.transparent() && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    glBindVertexArray(it.mesh->vao.get());
    g.pointMeshInstanceAttributes(first);
    glDrawElementsInstanced(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    ++stats_.drawCalls;
    stats_.meshesDrawn += static_cast<int>(end - first);
    first = end;
  }
  if (skyPending) drawSky(view);
  glDepthMask(GL_TRUE);
}

void RenderSystem::drawQuads(const View& view) {
  Gpu& g = *gpu_;
  g.quads.clear();
  for (const BlobShadow* s : shadows_.items()) {
    if (s->gameObject().isDestroying()) continue;
    const auto at = placeShadow(*s);
    if (!at) continue;
    const Vec3 n = at->normal;
    const Vec3 helper = std::abs(n.x) < 0.9f ? kRight : kForward;
    const Vec3 u = glm::normalize(glm::cross(helper, n));
    const Vec3 v = glm::cross(n, u);
    g.quads.push_back(
        {at->centre + n * 0.02f, u * at->radius, v * at->radius, Vec4(0, 0, 0, at->alpha)});
  }
  const size_t shadowCount = g.quads.size();
  const Vec3 right = view.rotation * kRight, up = view.rotation * kUp;
  for (const ParticleSystem* p : particles_.items()) {
    if (p->gameObject().isDestroying()) continue;
    for (const ParticleSystem::Particle& q : p->particles()) {
      const float half = p->currentSize(q) * 0.5f;
      g.quads.push_back({q.position, right * half, up * half,
                         Vec4(p->color.r, p->color.g, p->color.b, p->currentAlpha(q))});
    }
  }
  stats_.shadows = static_cast<int>(shadowCount);
  stats_.particles = static_cast<int>(g.quads.size() - shadowCount);
  if (g.quads.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, g.quadBuffer.get());
  const auto bytes = static_cast<GLsizeiptr>(g.quads.size() * sizeof(QuadInstance));
  if (g.quads.size() > g.quadCapacity) {
    g.quadCapacity = std::max(g.quads.size(), g.quadCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.quadCapacity * sizeof(QuadInstance)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, g.quads.data());

  glUseProgram(g.quad->id());
  glUniformMatrix4fv(g.qu.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3fv(g.qu.cameraPosition, 1, &view.position.x);
  glUniform1i(g.qu.fog, look_.fog ? 1 : 0);
  const Vec3 fogColor = rgb(look_.fogColor);
  glUniform3fv(g.qu.fogColor, 1, &fogColor.x);
  glUniform2f(g.qu.fogRange, look_.fogStart, look_.fogEnd);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(g.quadVao.get());
  if (shadowCount > 0) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    glUniform1f(g.qu.softStart, 0.3f);
    g.pointQuadAttributes(0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadowCount));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
  }
  if (g.quads.size() > shadowCount) {
    glUniform1f(g.qu.softStart, 0.5f);
    g.pointQuadAttributes(shadowCount);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4,
                          static_cast<GLsizei>(g.quads.size() - shadowCount));
    ++stats_.drawCalls;
  }
  glDepthMask(GL_TRUE);
}

// ---- Read-back ----------------------------------------------------------------------

PngImage RenderSystem::readPixels() const {
  if (!gpu_ || windowLifetime_.expired()) return {};
  const int w = window_->width(), h = window_->height();
  if (w <= 0 || h <= 0) return {};
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown = flipRows(bottomUp, w, h);
  // The window has no use for alpha; a PNG viewer would show it as holes.
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return PngImage(w, h, std::move(topDown));
}

void RenderSystem::saveScreenshot(const std::string& path) const {
  const PngImage image = readPixels();
  if (image.empty()) throw std::runtime_error("no frame was drawn to write to " + path);
  image.save(path);
}

}  // namespace tv

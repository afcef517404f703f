/*
 * Uploads the frame's UI vertices in one buffer and draws them as runs, switching program,
 * blending, texture and clip between runs. Sprites are loaded on first request and known by id
 * from then on; the mesh's batches carry those ids back to draw(), which looks the texture up.
 * draw() first brings the atlas texture up to date, then sets its GL state, cuts the mesh with
 * splitRuns and walks the runs in order. The constructor, sprite loading and drawing all make GL
 * calls, so they need the context current.
 */
#include "platform/ui/UiRenderer.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Content.h"
#include "platform/engine/World.h"
#include "platform/render/PngImage.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiMesh.h"

namespace tv {

namespace {

// Maps window pixels to clip space and flips y, which GL has growing upwards: in a 1280 by 720
// window, pixel (320, 0) lands at (-0.5, 1), on the top edge.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// The atlas has only a red channel, which holds coverage, so it scales the alpha and leaves the
// vertex colour as it is. A sprite multiplies all four channels.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// The same corners as above, so both programs cover exactly the same pixels. The colour
// is one per triangle, so it need not be interpolated.
constexpr const char* kSolidVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
flat out vec4 vColor;
void main() {
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
  vColor = aColor;
}
)";

constexpr const char* kSolidFragment = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Called from the constructor's initialiser list, so a missing context throws before any GL object
// is made.
ShaderProgram uiProgram(const char* vertex, const char* fragment, const char* name) {
  if (!glContextCurrent()) throw std::runtime_error("no GL context is current");
  return ShaderProgram(vertex, fragment, name);
}

// Alpha sits in the top byte, where UiPainter::pack puts it.
constexpr uint32_t kOpaqueAlpha = 0xffu << 24;

// Reads three vertices, so the caller must have a whole triangle. The exact comparison of uv works
// because the painter copies the atlas's white point into plain shapes unchanged. Opaque goes by
// the packed byte: an alpha of 0.999 rounds to 255 and counts, 0.99 gives 252 and does not.
UiRenderer::Fill fillOf(const UiVertex* v, Vec2 whiteUv) {
  for (int i = 0; i < 3; ++i)
    if (v[i].uv != whiteUv || v[i].rgba != v[0].rgba) return UiRenderer::Fill::Textured;
  return (v[0].rgba & kOpaqueAlpha) == kOpaqueAlpha ? UiRenderer::Fill::Opaque
                                                    : UiRenderer::Fill::Solid;
}

}  // namespace

UiRenderer::UiRenderer(World& world)
    : world_(world),
      program_(uiProgram(kVertex, kFragment, "UI")),
      solidProgram_(uiProgram(kSolidVertex, kSolidFragment, "UI solid")) {
  screenUniform_ = program_.uniform("uScreen");
  solidScreenUniform_ = solidProgram_.uniform("uScreen");
  alphaOnlyUniform_ = program_.uniform("uAlphaOnly");
  textureUniform_ = program_.uniform("uTexture");

  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  vao_.reset(vao);
  glGenBuffers(1, &vbo);
  vbo_.reset(vbo);
  // The vertex array records the layout and the buffer each attribute reads from, so the buffer
  // must be bound before the pointers are set. The locations match both vertex shaders; the solid
  // one simply leaves location 1 unread.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so the colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The GL objects free themselves, and only while a context is current.
UiRenderer::~UiRenderer() = default;

// A failed load is remembered as 0 just like a good id, so a missing picture costs one attempt and
// one warning until releaseSprites.
int UiRenderer::sprite(const std::string& name) {
  if (auto it = spriteIds_.find(name); it != spriteIds_.end()) return it->second;
  int id = 0;
  const std::string path = world_.content().root() + "/sprites/" + name + ".png";
  try {
    // Checked before the file is opened, so a rejected name ends in the same warning as an
    // unreadable picture.
    if (!Content::validName(name)) throw std::runtime_error("not a sprite name");
    const PngImage image = PngImage::load(path);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    spriteTextures_.emplace_back(tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The size after the append is the index plus one: the first sprite gets 1, which leaves 0 for
    // the atlas.
    id = static_cast<int>(spriteTextures_.size());
  } catch (const std::runtime_error& e) {
    world_.log().warning(fmt::format("sprite '{}': {}", name, e.what()));
  }
  spriteIds_[name] = id;
  return id;
}

// The two are cleared together because ids are positions in the texture list. Ids handed out
// earlier lose their meaning, as the next sprite loaded gets 1 again.
void UiRenderer::releaseSprites() {
  spriteTextures_.clear();
  spriteIds_.clear();
}

// An atlas batch of 12 vertices holding two opaque triangles, a glyph triangle and a translucent
// plain one gives runs (first, count) of (0, 6), (6, 3) and (9, 3). Neighbours merge only when
// alike, so what overlaps still paints in mesh order.
void UiRenderer::splitRuns(const UiMesh& mesh, Vec2 whiteUv, std::vector<Run>& runs) {
  runs.clear();
  for (size_t bi = 0; bi < mesh.batches.size(); ++bi) {
    const UiBatch& b = mesh.batches[bi];
    const uint32_t end = b.first + b.count;
    // Sprites are always sampled: their pictures carry their own alpha.
    if (b.texture > 0) {
      if (b.count > 0) runs.push_back({Fill::Textured, bi, b.first, b.count});
      continue;
    }
    for (uint32_t v = b.first; v < end; v += 3) {
      const uint32_t n = std::min<uint32_t>(3, end - v);
      // A tail of one or two vertices never reaches fillOf, which would read past the batch.
      const Fill fill = n == 3 ? fillOf(&mesh.vertices[v], whiteUv) : Fill::Textured;
      // A new batch starts a new run even when the fill is the same, since draw() takes the
      // texture and clip from the run's batch.
      if (runs.empty() || runs.back().batch != bi || runs.back().fill != fill)
        runs.push_back({fill, bi, v, 0});
      runs.back().count += n;
    }
  }
}

void UiRenderer::draw(const UiMesh& mesh, GlyphAtlas& atlas, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // On the first draw, or when the atlas has changed size, the texture's storage has to be made
  // anew and every row sent.
  if (!atlasTexture_.get() || atlasSize_ != atlas.size()) {
    if (!atlasTexture_.get()) {
      GLuint tex = 0;
      glGenTextures(1, &tex);
      atlasTexture_.reset(tex);
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.get());
    atlasSize_ = atlas.size();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int first = 0, last = 0;
    // The upload above covered all rows, so the pending range is taken and dropped; left there, it
    // would be sent again just below.
    atlas.takeDirtyRows(first, last);
  }
  int first = 0, last = 0;
  if (atlas.takeDirtyRows(first, last)) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The last row is included: rows 10 to 12 are three rows, read from 10 * atlasSize_ bytes in,
    // at one byte a pixel.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlasSize_, last - first + 1, GL_RED,
                    GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<size_t>(first) * atlasSize_);
  }
  if (mesh.vertices.empty()) return;

  // The 3D pass may have left any state; take what the UI needs and put it back after.
  const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                  blend = glIsEnabled(GL_BLEND), scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one, so that it adds up as coverage: 0.5 over an opaque pixel
  // gives 0.5 + 1 * 0.5 = 1. With the colour's factor it would fall to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Uniforms belong to a program, so each needs its own copy of the size. The textured program
  // comes last because the loop below starts out assuming it is in use.
  glUseProgram(solidProgram_.id());
  glUniform2f(solidScreenUniform_, static_cast<float>(width), static_cast<float>(height));
  glUseProgram(program_.id());
  glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
  // A fresh store each frame, so the driver never waits for the previous frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
               mesh.vertices.data(), GL_STREAM_DRAW);
  splitRuns(mesh, atlas.whiteUv(), runs_);
  // These mirror the GL state set above, so that a switch is made only when a run needs another
  // one. They must change together with the calls they stand for.
  bool textured = true, blending = true;
  for (const Run& run : runs_) {
    const UiBatch& b = mesh.batches[run.batch];
    if ((run.fill == Fill::Textured) != textured) {
      textured = run.fill == Fill::Textured;
      glUseProgram(textured ? program_.id() : solidProgram_.id());
    }
    if ((run.fill != Fill::Opaque) != blending) {
      blending = run.fill != Fill::Opaque;
      if (blending)
        glEnable(GL_BLEND);
      else
        glDisable(GL_BLEND);
    }
    if (textured) {
      // An id beyond the loaded sprites falls back to the atlas instead of indexing past the list.
      const bool isSprite = b.texture > 0 && b.texture <= static_cast<int>(spriteTextures_.size());
      glBindTexture(GL_TEXTURE_2D,
                    isSprite ? spriteTextures_[b.texture - 1].get() : atlasTexture_.get());
      glUniform1i(alphaOnlyUniform_, isSprite ? 0 : 1);
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // GL measures the scissor box from the bottom left, so its y comes from the lower edge: in a
      // window 720 high, a clip from y 580 to 680 starts at 40 and is 100 high.
      const int x = static_cast<int>(b.scissor.min.x),
                y = height - static_cast<int>(b.scissor.max.y);
      glScissor(x, y, std::max(0, static_cast<int>(b.scissor.width())),
                std::max(0, static_cast<int>(b.scissor.height())));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  // Depth test and culling were only ever turned off here, so turning them back on is enough.
  // Blending and scissor were switched either way by the runs and need both branches.
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (blend)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  if (scissor)
    glEnable(GL_SCISSOR_TEST);
  else
    glDisable(GL_SCISSOR_TEST);
  glDepthMask(depthMask);
}

}  // namespace tv

#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <png.h>

#include <fmt/format.h>

#include <stdexcept>

#include "platform/engine/Content.h"
#include "platform/engine/World.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UiMesh.h"

namespace tv {

namespace {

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

GLuint compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("UI shader: ") + log);
  }
  return s;
}

// GL calls need the window's context; at shutdown it may already be gone.
bool contextCurrent() {
  return SDL_GL_GetCurrentContext() != nullptr;
}

}  // namespace

UiRenderer::UiRenderer(World& world) : world_(world) {
  if (!contextCurrent()) throw std::runtime_error("no GL context is current");
  const GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, kFragment);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program_);
    program_ = 0;
    throw std::runtime_error("UI shader did not link");
  }
  screenUniform_ = glGetUniformLocation(program_, "uScreen");
  alphaOnlyUniform_ = glGetUniformLocation(program_, "uAlphaOnly");
  textureUniform_ = glGetUniformLocation(program_, "uTexture");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

UiRenderer::~UiRenderer() {
  if (!contextCurrent()) return;
  releaseSprites();
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

int UiRenderer::sprite(const std::string& name) {
  if (auto it = spriteIds_.find(name); it != spriteIds_.end()) return it->second;
  int id = 0;
  const std::string path = world_.content().root() + "/sprites/" + name + ".png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!Content::validName(name) || !png_image_begin_read_from_file(&image, path.c_str())) {
    world_.log().warning(fmt::format("sprite '{}': cannot read {}", name, path));
  } else {
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      world_.log().warning(fmt::format("sprite '{}': {} is not a readable PNG", name, path));
      png_image_free(&image);
    } else {
      GLuint tex = 0;
      glGenTextures(1, &tex);
      glBindTexture(GL_TEXTURE_2D, tex);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(image.width),
                   static_cast<GLsizei>(image.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      spriteTextures_.push_back(tex);
      id = static_cast<int>(spriteTextures_.size());
    }
  }
  spriteIds_[name] = id;
  return id;
}

void UiRenderer::releaseSprites() {
  if (!spriteTextures_.empty() && contextCurrent())
    glDeleteTextures(static_cast<GLsizei>(spriteTextures_.size()), spriteTextures_.data());
  spriteTextures_.clear();
  spriteIds_.clear();
}

void UiRenderer::draw(const UiMesh& mesh, GlyphAtlas& atlas, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (!atlasTexture_ || atlasSize_ != atlas.size()) {
    if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    atlasSize_ = atlas.size();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int first = 0, last = 0;
    atlas.takeDirtyRows(first, last);
  }
  int first = 0, last = 0;
  if (atlas.takeDirtyRows(first, last)) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(program_);
  glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each frame, so the driver never waits for the previous frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)),
               mesh.vertices.data(), GL_STREAM_DRAW);
  for (const UiBatch& b : mesh.batches) {
    if (b.count == 0) continue;
    const bool isSprite = b.texture > 0 && b.texture <= static_cast<int>(spriteTextures_.size());
    glBindTexture(GL_TEXTURE_2D, isSprite ? spriteTextures_[b.texture - 1] : atlasTexture_);
    glUniform1i(alphaOnlyUniform_, isSprite ? 0 : 1);
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const int x = static_cast<int>(b.scissor.min.x),
                y = height - static_cast<int>(b.scissor.max.y);
      glScissor(x, y, std::max(0, static_cast<int>(b.scissor.width())),
                std::max(0, static_cast<int>(b.scissor.height())));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  if (scissor)
    glEnable(GL_SCISSOR_TEST);
  else
    glDisable(GL_SCISSOR_TEST);
  glDepthMask(depthMask);
}

}  // namespace tv

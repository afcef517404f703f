#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlHandle.h"
#include "platform/render/ShaderProgram.h"

namespace tv {

class GlyphAtlas;
class UiMesh;
class World;

// Draws the UI mesh with OpenGL ES 3.0 over whatever the frame holds: one shader, the
// glyph atlas and the sprites as textures, blending on, depth off. Made on the first
// drawn frame, with the window's context current.
class UiRenderer {
 public:
  // Throws std::runtime_error when the shader does not build.
  explicit UiRenderer(World& world);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(const UiMesh& mesh, GlyphAtlas& atlas, int width, int height);
  // A texture id for content/sprites/NAME.png; 0 when missing (logged once).
  int sprite(const std::string& name);
  void releaseSprites();

 private:
  World& world_;
  ShaderProgram program_;
  GlVertexArray vao_;
  GlBuffer vbo_;
  GlTexture atlasTexture_;
  int atlasSize_ = 0;
  GLint screenUniform_ = -1, alphaOnlyUniform_ = -1, textureUniform_ = -1;
  std::unordered_map<std::string, int> spriteIds_;
  std::vector<GlTexture> spriteTextures_;  // id - 1
};

}  // namespace tv

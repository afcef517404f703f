#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/GlHandle.h"
#include "platform/render/ShaderProgram.h"

namespace tv {

class GlyphAtlas;
class UiMesh;
class World;

// Draws the UI mesh with OpenGL ES 3.0 over whatever the frame holds, depth off. Text and
// sprites sample their texture with blending on; plain-colour triangles go through a
// program without the texture fetch, and fully opaque ones without blending, since a
// software renderer pays for both on every pixel. Triangles keep their order: a run of
// one kind ends wherever the next triangle is of another. Made on the first drawn frame,
// with the window's context current.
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

  // How a run of triangles is drawn.
  enum class Fill { Textured, Solid, Opaque };
  struct Run {
    Fill fill = Fill::Textured;
    size_t batch = 0;  // index into the mesh's batches, for its texture and clip
    uint32_t first = 0;
    uint32_t count = 0;
  };
  // The mesh cut into runs of one fill each, in draw order. `whiteUv` is where the atlas
  // is solid white: a triangle of the atlas with all three corners there, in one colour,
  // is plain colour.
  static void splitRuns(const UiMesh& mesh, Vec2 whiteUv, std::vector<Run>& runs);

 private:
  World& world_;
  ShaderProgram program_;
  ShaderProgram solidProgram_;
  GlVertexArray vao_;
  GlBuffer vbo_;
  GlTexture atlasTexture_;
  int atlasSize_ = 0;
  GLint screenUniform_ = -1, alphaOnlyUniform_ = -1, textureUniform_ = -1;
  GLint solidScreenUniform_ = -1;
  std::vector<Run> runs_;  // kept between frames for its storage
  std::unordered_map<std::string, int> spriteIds_;
  std::vector<GlTexture> spriteTextures_;  // id - 1
};

}  // namespace tv

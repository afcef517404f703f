#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/render/ComponentRoster.h"
#include "platform/render/Material.h"
#include "platform/render/MeshDesc.h"

namespace tv {

struct GpuMesh;
struct GpuTexture;

// Draws a mesh on its object's world transform. Content:
//   {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, 2, 1]},
//    "material": {"color": "#d04020"}}
// Changing `mesh` or `material` at run time is seen on the next frame.
class MeshRenderer : public Component, public RosterMember {
 public:
  MeshDesc mesh;
  Material material;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // What the GPU copies were made from, so a change of the fields is noticed.
  const GpuMesh* gpuMesh_ = nullptr;
  MeshDesc builtMesh_;
  int builtSegments_ = 0;  // fewer than the mesh's own for a round shape seen small
  bool round_ = false;
  const GpuTexture* gpuTexture_ = nullptr;
  std::string builtTexture_;
  uint32_t cacheGeneration_ = 0;  // RenderSystem's, when the pointers above were taken
};

}  // namespace tv

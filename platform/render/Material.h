#pragma once

#include <string>

#include "platform/engine/Codec.h"
#include "platform/engine/Math.h"

namespace tv {

// How a surface looks. Content: {"color": "#cc3322", "texture": "deck.png", "tiling": [4, 4],
// "unlit": false, "emission": [0, 0, 0], "doubleSided": false}; a bare colour is short for
// {"color": ...}. A colour with alpha below 1 is drawn blended after the opaque surfaces.
struct Material {
  Color color{1, 1, 1, 1};
  std::string texture;  // a PNG under content/textures; empty for none
  Vec2 tiling{1, 1};
  bool unlit = false;
  Color emission{0, 0, 0, 1};  // added after lighting; alpha unused
  bool doubleSided = false;

  bool operator==(const Material&) const = default;
  bool transparent() const { return color.a < 0.999f; }
};

template <>
struct Codec<Material> {
  static void read(const json& j, Material& v, LoadContext& ctx, const std::string& p);
  static json write(const Material& v);
};

// True for a plain relative path inside content/textures ("park/deck.png"): no "..", no
// absolute or hidden parts, ending in ".png".
bool validTexturePath(const std::string& path);

}  // namespace tv

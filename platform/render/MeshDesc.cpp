/*
 * Reads, checks and writes mesh descriptions, which are either a named shape with a few parameters
 * or inline vertex data. Reading settles the shape first, loads that shape's defaults, lays the
 * given keys over them and then validates the result. One table of parameters per shape drives
 * both the checks and the output, so the two agree on what a shape uses.
 */
#include "platform/render/MeshDesc.h"

#include <algorithm>

#include <fmt/format.h>

namespace tv {

namespace {

// Each value is its own bit, so a shape's parameters combine with | and are tested with &.
enum Param : unsigned {
  kSize = 1,
  kRadius = 2,
  kHeight = 4,
  kFlat = 8,
  kSegments = 16,
  kWidth = 32
};

// Which parameters each shape reads; the others are ignored and not written back.
unsigned paramsOf(const std::string& shape) {
  if (shape == "box" || shape == "ramp" || shape == "wedge" || shape == "plane") return kSize;
  if (shape == "quarterPipe") return kRadius | kWidth | kSegments;
  if (shape == "halfPipe") return kRadius | kWidth | kFlat | kSegments;
  if (shape == "bowl") return kRadius | kFlat | kSegments;
  if (shape == "cylinder" || shape == "capsule") return kRadius | kHeight | kSegments;
  if (shape == "sphere") return kRadius | kSegments;
  // Inline meshes end up here, with no shape parameters at all.
  return 0;
}

void checkShape(const MeshDesc& v, LoadContext& ctx, const std::string& p) {
  const std::string& s = v.shape;
  const unsigned params = paramsOf(s);
  if (params & kSize) {
    // A plane may have a y size of 0, which is its default; the other sized shapes need all three
    // above zero.
    const bool flatY = s == "plane";
    if (v.size.x <= 0 || v.size.z <= 0 || (flatY ? v.size.y < 0 : v.size.y <= 0))
      ctx.fail(p + "/size", "positive sizes", Codec<Vec3>::write(v.size));
  }
  if ((params & kRadius) && v.radius <= 0) ctx.fail(p + "/radius", "a positive radius", v.radius);
  if ((params & kHeight) && v.height <= 0) ctx.fail(p + "/height", "a positive height", v.height);
  if ((params & kWidth) && v.width <= 0) ctx.fail(p + "/width", "a positive width", v.width);
  if ((params & kFlat) && v.flat < 0) ctx.fail(p + "/flat", "a length of 0 or more", v.flat);
  // Park pieces may be as coarse as one segment per curve; round solids need three.
  const int fewest = (params & kHeight) || s == "sphere" ? 3 : 1;
  // A cylinder with 2 segments is refused while a quarterPipe with 1 is accepted. Capsules and
  // cylinders are recognised as round by their height bit, the sphere by name.
  if ((params & kSegments) && (v.segments < fewest || v.segments > 256))
    ctx.fail(p + "/segments", "a segment count from " + std::to_string(fewest) + " to 256",
             v.segments);
  // The height includes both round ends: with radius 0.5 it must be at least 1, where the capsule
  // is just a sphere.
  if (s == "capsule" && v.height < 2 * v.radius)
    ctx.fail(p + "/height", "a capsule height of at least twice its radius", v.height);
}

void checkInline(const MeshDesc& v, LoadContext& ctx, const std::string& p) {
  if (v.vertices.empty()) ctx.fail(p + "/vertices", "at least one vertex");
  // The empty test is needed because 0 % 3 is 0, so an empty list would pass as whole triangles.
  if (v.indices.empty() || v.indices.size() % 3 != 0)
    ctx.fail(p + "/indices", "a non-empty list of indices, three per triangle");
  // Indices are signed, so negatives are tested before the cast, which would turn them into huge
  // values. With 4 vertices, 3 is the highest index accepted.
  for (size_t i = 0; i < v.indices.size(); ++i)
    if (v.indices[i] < 0 || static_cast<size_t>(v.indices[i]) >= v.vertices.size())
      ctx.fail(p + "/indices/" + std::to_string(i),
               "an index below the vertex count " + std::to_string(v.vertices.size()),
               v.indices[i]);
  // Normals and uvs may each be left out, but a list that is given must match the vertices one to
  // one.
  if (!v.normals.empty() && v.normals.size() != v.vertices.size())
    ctx.fail(p + "/normals", "one normal per vertex (" + std::to_string(v.vertices.size()) + ")");
  if (!v.uvs.empty() && v.uvs.size() != v.vertices.size())
    ctx.fail(p + "/uvs", "one uv per vertex (" + std::to_string(v.vertices.size()) + ")");
}

}  // namespace

// The list decides which names read accepts and is quoted in its messages. A new shape also needs
// its parameters in paramsOf, or its values are neither checked nor written.
const std::vector<std::string>& MeshDesc::shapeNames() {
  static const std::vector<std::string> names{"box",      "ramp",  "wedge",    "quarterPipe",
                                              "halfPipe", "bowl",  "cylinder", "capsule",
                                              "sphere",   "plane", "inline"};
  return names;
}

// Shapes not named here keep the initial values of MeshDesc. Changing a number changes every
// content mesh that relies on it.
MeshDesc MeshDesc::defaults(const std::string& shape) {
  MeshDesc d;
  d.shape = shape;
  if (shape == "ramp" || shape == "wedge" || shape == "quarterPipe" || shape == "halfPipe" ||
      shape == "bowl") {
    // As a MeshCollider has them, so a piece with both reads the same in content.
    d.size = {1, 1, 1};
    d.radius = 2;
    d.width = 4;
    d.flat = 2;
    d.segments = 8;
  } else if (shape == "plane") {
    d.size = {10, 0, 10};
  }
  return d;
}

void Codec<MeshDesc>::read(const json& j, MeshDesc& v, LoadContext& ctx, const std::string& p) {
  auto known = [](const std::string& s) {
    const auto& n = MeshDesc::shapeNames();
    return std::find(n.begin(), n.end(), s) != n.end();
  };
  auto shapeList = [] {
    std::string all;
    for (const auto& n : MeshDesc::shapeNames()) all += (all.empty() ? "" : ", ") + n;
    return all;
  };
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The bare name "inline" is refused because a string has no room for the vertices.
    if (!known(s) || s == "inline") ctx.fail(p, "a shape name (" + shapeList() + ")", j);
    v = MeshDesc::defaults(s);
    return;
  }
  if (!j.is_object()) ctx.fail(p, "a mesh object {\"shape\": ...} or a shape name", j);
  // Vertices alone imply an inline mesh, and an object with neither key is a box. An explicit
  // shape overrides both guesses.
  std::string shape = j.contains("vertices") ? "inline" : "box";
  if (j.contains("shape")) {
    Codec<std::string>::read(j["shape"], shape, ctx, p + "/shape");
    if (!known(shape)) ctx.fail(p + "/shape", "a shape name (" + shapeList() + ")", j["shape"]);
  }
  // This replaces the whole of v, so the shape must be known before any other key is read.
  // Handling "shape" ahead of the loop makes the order of keys irrelevant.
  v = MeshDesc::defaults(shape);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = p + "/" + key;
    if (key == "shape") continue;
    // Known keys are accepted for any shape: a radius on a box is read, but it is neither checked
    // nor written back.
    if (key == "size")
      Codec<Vec3>::read(it.value(), v.size, ctx, at);
    else if (key == "radius")
      Codec<float>::read(it.value(), v.radius, ctx, at);
    else if (key == "height")
      Codec<float>::read(it.value(), v.height, ctx, at);
    else if (key == "width")
      Codec<float>::read(it.value(), v.width, ctx, at);
    else if (key == "flat")
      Codec<float>::read(it.value(), v.flat, ctx, at);
    else if (key == "segments")
      Codec<int>::read(it.value(), v.segments, ctx, at);
    else if (key == "vertices")
      Codec<std::vector<Vec3>>::read(it.value(), v.vertices, ctx, at);
    else if (key == "normals")
      Codec<std::vector<Vec3>>::read(it.value(), v.normals, ctx, at);
    else if (key == "uvs")
      Codec<std::vector<Vec2>>::read(it.value(), v.uvs, ctx, at);
    else if (key == "indices")
      Codec<std::vector<int>>::read(it.value(), v.indices, ctx, at);
    else
      ctx.fail(at,
               "one of shape, size, radius, height, width, flat, segments, vertices, normals, "
               "uvs, indices");
  }
  // Checked only after all keys are in, since some rules compare fields, such as capsule height
  // with radius or indices with the vertex count.
  if (v.isInline())
    checkInline(v, ctx, p);
  else
    checkShape(v, ctx, p);
}

json Codec<MeshDesc>::write(const MeshDesc& v) {
  json j = {{"shape", v.shape}};
  if (v.isInline()) {
    // The dump names the size of inline meshes rather than repeating every vertex.
    j["vertexCount"] = v.vertices.size();
    // Read accepts neither count as a key, so this summary of an inline mesh is for inspection and
    // cannot be loaded again.
    j["triangleCount"] = v.indices.size() / 3;
    return j;
  }
  // Writes the values in use, defaults included, so "sphere" given as a bare name comes out with
  // its radius and segments.
  const unsigned params = paramsOf(v.shape);
  if (params & kSize) j["size"] = Codec<Vec3>::write(v.size);
  if (params & kRadius) j["radius"] = v.radius;
  if (params & kHeight) j["height"] = v.height;
  if (params & kWidth) j["width"] = v.width;
  if (params & kFlat) j["flat"] = v.flat;
  if (params & kSegments) j["segments"] = v.segments;
  return j;
}

}  // namespace tv

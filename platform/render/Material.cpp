/*
 * Reads materials from JSON and writes them back, checking texture names on the way. Reading
 * reports each problem with the JSON path where it occurred, and a texture must pass the path
 * check before the disk is looked at.
 */
#include "platform/render/Material.h"

#include <cctype>
#include <filesystem>

#include "platform/engine/World.h"

namespace tv {

bool validTexturePath(const std::string& path) {
  // At least five characters means something precedes ".png", and the suffix comparison below
  // cannot start before the string.
  if (path.size() < 5 || path.size() > 200) return false;
  if (path.compare(path.size() - 4, 4, ".png") != 0) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    // An empty part comes from a leading or doubled slash, so "/a.png" and "a//b.png" fail. The
    // leading dot test covers both ".." and hidden names.
    if (part.empty() || part.front() == '.') return false;
    for (char c : part)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
        return false;
    start = end + 1;
  }
  return true;
}

void Codec<Material>::read(const json& j, Material& v, LoadContext& ctx, const std::string& p) {
  // The short form sets only the colour; other fields of v keep their values, as do fields whose
  // keys are absent from an object.
  if (j.is_string() || j.is_array()) {
    Codec<Color>::read(j, v.color, ctx, p);
    return;
  }
  if (!j.is_object()) ctx.fail(p, "a material object or a colour", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = p + "/" + key;
    if (key == "color") {
      Codec<Color>::read(it.value(), v.color, ctx, at);
    } else if (key == "texture") {
      Codec<std::string>::read(it.value(), v.texture, ctx, at);
      // An empty name means no texture, so there is no file to check.
      if (v.texture.empty()) continue;
      if (!validTexturePath(v.texture))
        ctx.fail(at, "a .png path inside content/textures without '..' or hidden parts",
                 it.value());
      const auto file =
          std::filesystem::path(ctx.world().content().root()) / "textures" / v.texture;
      // With an error code the check does not throw, and a file system error is reported as a
      // missing file.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(file, ec))
        ctx.fail(at, "an existing texture, but " + file.string() + " is missing");
    } else if (key == "tiling") {
      Codec<Vec2>::read(it.value(), v.tiling, ctx, at);
    } else if (key == "unlit") {
      Codec<bool>::read(it.value(), v.unlit, ctx, at);
    } else if (key == "emission") {
      Codec<Color>::read(it.value(), v.emission, ctx, at);
    } else if (key == "doubleSided") {
      Codec<bool>::read(it.value(), v.doubleSided, ctx, at);
    } else {
      ctx.fail(at, "one of color, texture, tiling, unlit, emission, doubleSided");
    }
  }
}

json Codec<Material>::write(const Material& v) {
  json j = {{"color", Codec<Color>::write(v.color)},
            {"unlit", v.unlit},
            {"emission", Codec<Color>::write(v.emission)}};
  // Tiling is written only alongside a texture, so tiling set without one is absent from the
  // output.
  if (!v.texture.empty()) {
    j["texture"] = v.texture;
    j["tiling"] = Codec<Vec2>::write(v.tiling);
  }
  if (v.doubleSided) j["doubleSided"] = true;
  return j;
}

}  // namespace tv

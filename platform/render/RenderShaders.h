#pragma once

// GLSL ES 3.00 sources of the renderer's programs.

#include <string>

namespace tv::shaders {

// Linear distance fog, the same on meshes and on discs so a shadow or a spark never
// stands out of the haze around it.
#define TV_FOG_GLSL                                                                         \
  "uniform vec3 uCameraPosition;\n"                                                         \
  "uniform bool uFog;\n"                                                                    \
  "uniform vec3 uFogColor;\n"                                                               \
  "uniform vec2 uFogRange;\n"                                                               \
  "vec3 fogged(vec3 c, vec3 world) {\n"                                                     \
  "  if (!uFog) return c;\n"                                                                \
  "  float d = distance(world, uCameraPosition);\n"                                         \
  "  return mix(uFogColor, c, clamp((uFogRange.y - d) / (uFogRange.y - uFogRange.x), 0.0, " \
  "1.0));\n"                                                                                \
  "}\n"

// Meshes are drawn instanced: each instance brings its matrices and material values, so
// every run of one mesh with one texture is a single draw call. The sun and ambient light
// are worked out per vertex: our faces are flat or finely divided, so the picture matches
// per-pixel lighting to a level or so, and a software renderer saves the work on every
// pixel. Fog stays per pixel, as it bends across the large ground triangles.
// Built four times, with TEXTURED and DOUBLE_SIDED defined or not.
inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmissionUnlit;
layout(location = 12) in vec2 iTiling;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vFromCamera;
out vec3 vLight;
#ifdef DOUBLE_SIDED
out vec3 vLightBack;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  vFromCamera = world.xyz - uCameraPosition;
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  bool unlit = iEmissionUnlit.w >= 0.5;
  float facing = dot(n, uLightDirection);
  vLight = unlit ? vec3(1.0) : uAmbient + uLightColor * max(facing, 0.0);
#ifdef DOUBLE_SIDED
  vLightBack = unlit ? vec3(1.0) : uAmbient + uLightColor * max(-facing, 0.0);
#endif
#ifdef TEXTURED
  vUv = aUv * iTiling;
#endif
  vColor = iColor;
  vEmission = iEmissionUnlit.rgb;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vFromCamera;
in vec3 vLight;
#ifdef DOUBLE_SIDED
in vec3 vLightBack;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
flat in vec4 vColor;
flat in vec3 vEmission;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
#ifdef DOUBLE_SIDED
  vec3 light = gl_FrontFacing ? vLight : vLightBack;
#else
  vec3 light = vLight;
#endif
  vec3 c = base.rgb * light + vEmission;
  if (uFog) {
    float d = length(vFromCamera);
    c = mix(uFogColor, c, clamp((uFogRange.y - d) / (uFogRange.y - uFogRange.x), 0.0, 1.0));
  }
  fragColor = vec4(c, base.a);
}
)";

// `source` with `#define name` after its version line.
inline std::string withDefine(const char* source, const char* name) {
  std::string s = source;
  s.insert(s.find('\n') + 1, std::string("#define ") + name + "\n");
  return s;
}

// One triangle over the whole screen; the colour comes from the view direction. Its
// corners lie at w = 1, so the far-plane point is interpolated straight and the matrix is
// applied three times a frame instead of once a pixel.
inline constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec4 vFar;
void main() {
  vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  vec2 ndc = corners[gl_VertexID];
  vFar = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPosition);
  // One pow for both halves: a software renderer works out both sides of a choice.
  float t = pow(abs(dir.y), 0.6);
  fragColor = vec4(mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, t), 1.0);
}
)";

// Instanced soft discs: particles (facing the camera) and blob shadows (lying on the
// ground). Each instance gives a centre and the two half-axes of its square.
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 iCentre;
layout(location = 1) in vec3 iAxisU;
layout(location = 2) in vec3 iAxisV;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
  vec2 c = corners[gl_VertexID];
  vec3 p = iCentre + iAxisU * c.x + iAxisV * c.y;
  vLocal = c;
  vColor = iColor;
  vWorld = p;
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColor;
in vec3 vWorld;
uniform float uSoftStart;
)" TV_FOG_GLSL R"(
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  if (r >= 1.0) discard;
  float a = vColor.a * (1.0 - smoothstep(uSoftStart, 1.0, r));
  fragColor = vec4(fogged(vColor.rgb, vWorld), a);
}
)";

#undef TV_FOG_GLSL

}  // namespace tv::shaders

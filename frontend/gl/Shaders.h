#pragma once

#include <string>

namespace frontend::shaders {

// A fragment program comes in two variants: with TEXTURED defined it samples
// its texture, without it stands for a white one. The software rasteriser
// pays for every texture fetch, and most surfaces and panels are plain colour.
inline std::string Textured(const char* source, bool textured) {
  std::string s = source;
  if (textured) s.insert(s.find('\n') + 1, "#define TEXTURED\n");
  return s;
}

// Meshes: diffuse light from one directional light plus ambient, a texture
// times a colour; alpha passes through for transparent materials. Cloth
// (uWave.x > 0) ripples along its normal, still at its pinned edge (u = 0)
// and most at the free one, the wave travelling along object x.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uNormalMatrix;
uniform vec2 uWave;  // amplitude in object units, phase in radians
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
  if (uWave.x > 0.0) {
    const float k = 7.5;  // a little over one crest along the cloth
    float angle = k * aUv.x - uWave.y + 1.5 * aUv.y;
    position += aNormal * (uWave.x * aUv.x * sin(angle));
    float slope = uWave.x * (sin(angle) + aUv.x * k * cos(angle));
    normal = normalize(aNormal - vec3(slope, 0.0, 0.0));
  }
  vNormal = mat3(uNormalMatrix) * normal;
  vUv = aUv;
  gl_Position = uMvp * vec4(position, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 albedo = texture(uTexture, vUv) * uColor;
#else
  vec4 albedo = uColor;  // what a white texture gives, without the fetch
#endif
  vec3 light = vec3(1.0);
  if (uLit != 0) {
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    light = uAmbient + uLightColor * diffuse;
  }
  fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

// Everything else: lines, trails, UI quads, glyph text and overlays, as
// coloured textured vertices.
inline constexpr const char* kColoredVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kColoredFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUv);
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace frontend::shaders

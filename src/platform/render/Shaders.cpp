/*
 * Holds the GLSL text of five vertex and fragment pairs: shaded meshes, depth only, outlines, sky
 * and streamed geometry. Attribute locations are plain numbers here and must agree with the Slot
 * and StreamSlot enums used to set up the vertex arrays; a mismatch compiles but feeds a shader
 * the wrong data. The outputs of a vertex stage must match the inputs of its fragment stage by
 * name and type, or the program does not link. No string has a #version line, so one must be put
 * in front before compiling, as the layout qualifiers depend on it.
 */
#include "platform/render/Shaders.h"

namespace ra::shaders {

// A mat4 attribute takes four locations, so iModel fills 4 to 7 and iColor starts at 8; the normal
// matrix is passed as three separate columns at 10 to 12. vNormal leaves here unnormalised because
// interpolation would shorten it anyway, and the fragment stage normalises it. vLight keeps its w
// for the same stage, which divides by it before looking up the shadow map.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;  // x: receives shadows, y: lit (1) or unlit (0)
layout(location = 10) in vec3 iNormal0;  // normal matrix columns, computed once per instance
layout(location = 11) in vec3 iNormal1;
layout(location = 12) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vLight;
out vec4 vParams;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = aColor * iColor;
  vLight = uLightViewProj * world;
  vParams = iParams;
  gl_Position = uViewProj * world;
}
)";

// Soft toon: a narrow smoothstep band between shade and light instead of a hard cut, shade tinted
// by a sky/ground ambient, a faint rim to lift silhouettes off the background.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vLight;
in vec4 vParams;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start and end distance; the far scene melts into the horizon
out vec4 fragColor;
float shadowAt(vec3 n, vec3 l) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - dot(n, l)), 0.0008);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel * 1.5, p.z - bias));
  return sum / 9.0;
}
void main() {
  vec4 base = vColor;
  if (vParams.y < 0.5) {
    float fog = smoothstep(uFog.x, uFog.y, length(uCameraPos - vWorld));
    fragColor = vec4(mix(base.rgb, uFogColor, fog), base.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = -normalize(uLightDir);
  float ndl = dot(n, l);
  float band = smoothstep(-0.02, 0.22, ndl);
  float sh = vParams.x > 0.5 ? shadowAt(n, l) : 1.0;
  float lit = band * mix(1.0, sh, uShadowStrength);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 shade = base.rgb * ambient;
  vec3 color = mix(shade, base.rgb * uLightColor, lit);
  vec3 v = normalize(uCameraPos - vWorld);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
  color += rim * 0.18 * mix(vec3(0.6), vec3(1.0), lit);
  float fog = smoothstep(uFog.x, uFog.y, length(uCameraPos - vWorld));
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Reads the same locations 0 and 4 as kMeshVertex, so one mesh layout serves both. The two
// matrices are multiplied first here, while kMeshVertex goes through the world position, so depths
// from the two programs can differ in the last bits and should not be compared for equality.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPosition, 1.0); }
)";

// The empty body is enough: a fragment stage that does not write gl_FragDepth leaves the
// rasterised depth in place, and there is no colour output.
const char* const kDepthFragment = R"(
void main() {}
)";

// Pushes each vertex out along its smoothed normal by a fixed number of pixels in screen space,
// so the outline keeps its width at any distance and around hard edges.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aSmoothNormal;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;  // x: width in pixels
layout(location = 10) in vec3 iNormal0;
layout(location = 11) in vec3 iNormal1;
layout(location = 12) in vec3 iNormal2;
uniform mat4 uViewProj;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
  vec4 clip = uViewProj * iModel * vec4(aPosition, 1.0);
  vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aSmoothNormal;
  vec4 clipN = uViewProj * vec4(n, 0.0);
  vec2 dir = clipN.xy;
  float len = length(dir);
  if (len > 1e-6) clip.xy += dir / len * iParams.x * 2.0 / uScreen * clip.w;
  vColor = iColor;
  gl_Position = clip;
}
)";

// Takes the colour as it comes, with no light or fog, so an outline does not fade into the horizon
// as the mesh inside it does.
const char* const kOutlineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Builds one oversized triangle from gl_VertexID and needs no vertex attributes: ids 0, 1 and 2
// give (-1, -1), (3, -1) and (-1, 3), which covers the screen without a diagonal seam. Depth comes
// out as 1, the far plane, so a strict less-than test against a depth buffer cleared to 1 would
// reject the sky.
const char* const kSkyVertex = R"(
out float vY;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vY = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both gradients reach uSkyHorizon at uHorizon, so there is no visible step where the branch
// changes. With uHorizon 0.4, a fragment at vY 0.7 is halfway up the upper part and mixes horizon
// and top equally.
const char* const kSkyFragment = R"(
in float vY;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uHorizon;
out vec4 fragColor;
void main() {
  vec3 c = vY > uHorizon ? mix(uSkyHorizon, uSkyTop, smoothstep(uHorizon, 1.0, vY))
                         : mix(uSkyBottom, uSkyHorizon, smoothstep(0.0, uHorizon, vY));
  fragColor = vec4(c, 1.0);
}
)";

// Positions arrive already in world or screen space, so there is no model matrix. What vUv means
// depends on uMode: for a soft sprite it spans 0 to 1 across the quad, and alpha falls from full
// at radius 0.55 to none at 1, passing one half at 0.775; for glyphs it is the atlas coordinate.
const char* const kStreamVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// One program for every streamed kind: 0 flat colour, 1 soft round sprite, 2 glyph coverage.
const char* const kStreamFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform int uMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  if (uMode == 1) {
    float d = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
  } else if (uMode == 2) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
  } else {
    fragColor = vColor;
  }
  if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace ra::shaders

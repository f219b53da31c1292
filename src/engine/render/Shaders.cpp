/*
 * Builds the GLSL ES sources of the surface shader by putting a version line and the caller's
 * defines in front of one of two fixed bodies. The vertex body bends the position and normal by
 * bones when asked, moves them to world space and passes on the unbent position for the gradient
 * and the specks. The fragment body settles the base colour first, lights it unless UNLIT is set,
 * then adds emission and last fades the alpha for a mirror. The out and in variables of the two
 * bodies must match in name and type, or the program won't link.
 */
#include "engine/render/Shaders.h"

namespace eng::shaders {
namespace {

// One surface shader for every material; #defines pick its variant:
//   SKINNED  bones from a float texture     UNLIT    no lighting        TEXTURED  a base texture
//   DECAL    the texture is laid over the colour by its alpha           GLITTER   sparkling specks
//   MIRROR   drawn mirrored under a floor: cut above the plane, fading with depth
//   SPRITE   a procedural particle sprite from the uv square
constexpr const char* kVertex = R"(
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uGradRange;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vGrad;
out vec3 vObjPos;

#ifdef SKINNED
uniform highp sampler2D uBones;
mat4 boneMatrix(uint i) {
    int x = int(min(i, uint(MAX_BONES - 1))) * 3;
    vec4 r0 = texelFetch(uBones, ivec2(x, 0), 0);
    vec4 r1 = texelFetch(uBones, ivec2(x + 1, 0), 0);
    vec4 r2 = texelFetch(uBones, ivec2(x + 2, 0), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
#endif

void main() {
    vec4 p = vec4(aPos, 1.0);
    vec3 n = aNormal;
#ifdef SKINNED
    mat4 s = boneMatrix(aBones.x) * aWeights.x + boneMatrix(aBones.y) * aWeights.y +
             boneMatrix(aBones.z) * aWeights.z + boneMatrix(aBones.w) * aWeights.w;
    p = s * p;
    n = mat3(s) * n;
#endif
    vec4 wp = uModel * p;
    vWorldPos = wp.xyz;
    vNormal = uNormalMatrix * n;
    vUv = aUv;
    vColor = aColor;
    float span = uGradRange.y - uGradRange.x;
    vGrad = clamp((aPos.y - uGradRange.x) / (abs(span) < 1e-6 ? 1.0 : span), 0.0, 1.0);
    vObjPos = aPos;
    gl_Position = uViewProj * wp;
}
)";

// Wrapped light moves the dark edge past the horizon: with uWrapSoft.x at 0.5, w reaches 0 at ndl
// -0.5 instead of 0, and is still 1 at ndl 1. The rim side turns fully pink once dot(N, uCamRight)
// falls to -0.625 and fully cyan at 0.625. Glitter cells are cut from the unbent object position,
// so specks stay put on a moving mesh; a speck's centre lies between 0.3 and 0.7 of its cell and
// its radius is 0.24, so the cell's border never clips it.
constexpr const char* kFragment = R"(
precision highp float;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vGrad;
in vec3 vObjPos;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec4 uGradTop;
uniform vec4 uGradBottom;
uniform float uUseGrad;
uniform vec3 uEmission;
uniform sampler2D uTex;
uniform vec4 uTexST;
uniform vec3 uCamPos;
uniform vec3 uCamRight;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uShadowTint;
uniform vec2 uWrapSoft;
uniform vec3 uRimPink;
uniform vec3 uRimCyan;
uniform vec2 uRim;
uniform vec4 uSpec;
uniform float uFaceBend;
uniform vec4 uGlitter;
uniform vec2 uGlitterParams;
uniform vec3 uMirror;  // plane height, strength, fade distance
uniform int uSprite;

vec3 hash3(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.xxy + p.yxx) * p.zyx);
}

float sprite(vec2 uv) {
    vec2 q = uv * 2.0 - 1.0;
    float d = length(q);
    if (uSprite == 1) {
        // A four-pointed sparkle: a bright core and two thin crossed rays.
        vec2 a = abs(q);
        float rays = max(0.0, 1.0 - a.x * 9.0 - a.y * 1.1) + max(0.0, 1.0 - a.y * 9.0 - a.x * 1.1);
        float core = exp(-d * d * 22.0);
        return clamp(rays * 1.4 + core, 0.0, 1.0);
    }
    if (uSprite == 2) {
        // The implicit heart (x^2 + y^2 - 1)^3 = x^2 y^3, antialiased by its screen-space slope.
        vec2 h = vec2(q.x, -q.y) * 1.25 + vec2(0.0, 0.12);
        float k = dot(h, h) - 1.0;
        float f = k * k * k - h.x * h.x * h.y * h.y * h.y;
        float w = max(fwidth(f), 1e-4);
        return clamp(0.5 - f / w, 0.0, 1.0);
    }
    if (uSprite == 3) return 1.0 - smoothstep(0.2, 1.0, d);  // a shadow: solid middle, soft rim
    return pow(clamp(1.0 - d, 0.0, 1.0), 1.6);
}

void main() {
    vec4 albedo = uColor * vColor;
    if (uUseGrad > 0.5) albedo *= mix(uGradBottom, uGradTop, vGrad);
#ifdef TEXTURED
    vec4 t = texture(uTex, vUv * uTexST.xy + uTexST.zw);
#ifdef DECAL
    albedo.rgb = mix(albedo.rgb, t.rgb, t.a);
#else
    albedo *= t;
#endif
#endif
#ifdef SPRITE
    albedo.a *= sprite(vUv);
#endif
    vec3 col;
#ifdef UNLIT
    col = albedo.rgb;
#else
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) N = -N;
    vec3 V = normalize(uCamPos - vWorldPos);
    N = normalize(mix(N, V, uFaceBend));
    vec3 L = uToLight;
    float ndl = dot(N, L);
    // Wrapped light with a soft band: the shadow side is a tint of the colour, never grey.
    float w = (ndl + uWrapSoft.x) / (1.0 + uWrapSoft.x);
    float lit = smoothstep(0.0, max(uWrapSoft.y, 1e-3), w) * (0.74 + 0.26 * max(ndl, 0.0));
    vec3 diffuse = mix(uShadowTint, vec3(1.0), lit) * uLightColor + uAmbient;
    col = albedo.rgb * diffuse;
    // One highlight: a crisp core in a soft halo.
    vec3 H = normalize(L + V);
    float nh = max(dot(N, H), 0.0);
    float s = pow(nh, uSpec.w);
    float spec = smoothstep(0.42, 0.58, s) * 0.75 + s * 0.35;
    col += uSpec.rgb * spec * lit * uLightColor;
    // Rims: pink on the picture's left, cyan on its right.
    float fres = pow(1.0 - clamp(dot(N, V), 0.0, 1.0), uRim.y) * uRim.x;
    float side = clamp(0.5 - 0.5 * dot(N, uCamRight) * 1.6, 0.0, 1.0);
    col += mix(uRimCyan, uRimPink, side) * fres;
#ifdef GLITTER
    vec3 gp = vObjPos * uGlitterParams.x + uGlitterParams.y;
    vec3 cell = floor(gp);
    vec3 r = hash3(cell);
    vec3 speck = 0.3 + 0.4 * hash3(cell + 17.17);
    float dist = length(fract(gp) - speck);
    float present = step(0.45, r.x);
    float dotMask = (1.0 - smoothstep(0.16, 0.24, dist)) * present;
    // Each speck is a tiny mirror tilted at random: it flashes when it faces between light and eye.
    vec3 facet = normalize(N + (r - 0.5) * 1.6);
    float flash = pow(max(dot(facet, H), 0.0), 24.0);
    col += uGlitter.rgb * dotMask * uGlitter.w * (0.45 + 2.2 * flash);
#endif
#endif
    col += uEmission;
    float alpha = albedo.a;
#ifdef MIRROR
    float below = uMirror.x - vWorldPos.y;
    if (below < 0.0) discard;
    alpha *= uMirror.y * (1.0 - smoothstep(0.0, max(uMirror.z, 1e-3), below));
#endif
    fragColor = vec4(col, alpha);
}
)";

// Each define needs a line of its own, but the last may go without a line break, because both
// bodies begin with one. For example, "#define UNLIT" ends up alone on the second line, ahead of
// the #ifdefs that test it.
std::string Assemble(const std::string& defines, const char* body) {
    // GLSL ES accepts the version directive only at the very start of the source, so nothing may
    // be put before it.
    return "#version 300 es\n" + defines + body;
}

}  // namespace

// Defines with SKINNED must also give MAX_BONES, which caps the bone index so that a fetch stays
// inside the bone texture. A bone takes three texels, so bone 5 is read from texels 15, 16 and 17.
// The four weights should add up to 1, since their sum becomes the w of the bent position.
std::string SurfaceVertex(const std::string& defines) { return Assemble(defines, kVertex); }
// DECAL acts only together with TEXTURED, and GLITTER only without UNLIT, because their #ifdefs
// are nested. SPRITE needs uSprite to pick the shape; values other than 1, 2 and 3 give a soft
// round dot.
std::string SurfaceFragment(const std::string& defines) { return Assemble(defines, kFragment); }

}  // namespace eng::shaders

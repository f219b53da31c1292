/*
 * Makes a beam cone and a floor disc as vertex-coloured meshes and hangs them under a character,
 * the beam on a lamp node that can be tilted and the disc at her feet. The fading lives in the
 * vertex alpha, and both materials add their colour to what is behind them. Meshes and materials
 * are function statics shared by every spotlight, so changing one changes all of them, while the
 * nodes and the light component are made anew on each call.
 */
#include "scenes/character/CatwalkSpotlight.h"

#include <cmath>
#include <memory>

#include "battle/widgets/CharactorCatwalkLight.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace scenes {
namespace {

constexpr int kSides = 40;
constexpr float kPi = 3.14159265f;

/// A beam: an open cone from its apex at the origin down along -y, bright at the top and fading to
/// nothing at the floor.
std::shared_ptr<eng::Mesh> Beam(float length, float topRadius, float bottomRadius) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "catwalk beam";
    mesh->submeshes.resize(1);
    constexpr int kRings = 6;
    for (int r = 0; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        const float radius = topRadius + (bottomRadius - topRadius) * t;
        // Strong near the lamp, a glow down her body, gone before the floor's pool.
        const float alpha = 0.34f * std::pow(1 - t, 1.6f) + 0.05f * (1 - t);
        // One vertex more than there are sides: the last repeats the first one's place with u = 1
        // instead of 0, so the texture coordinates do not run backwards across the seam.
        for (int s = 0; s <= kSides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSides;
            mesh->positions.push_back({radius * std::cos(a), -length * t, radius * std::sin(a)});
            mesh->normals.push_back({std::cos(a), 0, std::sin(a)});
            mesh->uvs.push_back({static_cast<float>(s) / kSides, t});
            mesh->colors.push_back({1, 0.93f, 0.98f, alpha});
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s) {
            // A ring holds 41 vertices, so j lies right below i: for r = 1 and s = 2, i is 43 and
            // j is 84. The two triangles fill the quad between s and s + 1.
            const auto i = static_cast<std::uint32_t>(r * (kSides + 1) + s), j = i + kSides + 1;
            mesh->submeshes[0].insert(mesh->submeshes[0].end(), {i, j, i + 1, i + 1, j, j + 1});
        }
    mesh->RecalculateBounds();
    return mesh;
}

/// A flat disc of light, brightest in the middle.
std::shared_ptr<eng::Mesh> Pool(float radius) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->name = "catwalk pool";
    mesh->submeshes.resize(1);
    mesh->positions.push_back({0, 0, 0});
    mesh->normals.push_back({0, 1, 0});
    mesh->uvs.push_back({0.5f, 0.5f});
    mesh->colors.push_back({1, 0.9f, 0.97f, 0.55f});
    constexpr int kRings = 3;
    for (int r = 1; r <= kRings; ++r) {
        const float t = static_cast<float>(r) / kRings;
        for (int s = 0; s < kSides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSides;
            mesh->positions.push_back({radius * t * std::cos(a), 0, radius * t * std::sin(a)});
            mesh->normals.push_back({0, 1, 0});
            mesh->uvs.push_back({0.5f + 0.5f * t * std::cos(a), 0.5f + 0.5f * t * std::sin(a)});
            // Alpha falls with the square of the distance: 0.55 at the centre, about 0.49 and 0.31
            // on the inner rings and 0 at the rim, so the disc shows no edge.
            mesh->colors.push_back({1, 0.78f, 0.94f, 0.55f * (1 - t * t)});
        }
    }
    // Vertex 0 is the centre. These rings repeat no seam vertex, so s wraps: ring(1, 40) is 1
    // again, and ring(3, 39) is 120, the last vertex.
    auto ring = [](int r, int s) { return static_cast<std::uint32_t>(1 + (r - 1) * kSides + (s % kSides)); };
    for (int s = 0; s < kSides; ++s)
        mesh->submeshes[0].insert(mesh->submeshes[0].end(), {0, ring(1, s + 1), ring(1, s)});
    for (int r = 1; r < kRings; ++r)
        for (int s = 0; s < kSides; ++s)
            mesh->submeshes[0].insert(mesh->submeshes[0].end(),
                                      {ring(r, s), ring(r, s + 1), ring(r + 1, s), ring(r + 1, s),
                                       ring(r, s + 1), ring(r + 1, s + 1)});
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<eng::Material> Glow(const char* name) {
    auto m = eng::Material::Make({1, 1, 1, 1}, eng::Material::Shading::Unlit);
    m->name = name;
    m->blend = eng::Material::Blend::Additive;
    // Both walls of the open cone are drawn, whichever way their triangles wind.
    m->doubleSided = true;
    return m;
}

}  // namespace

CharactorCatwalkLight& BuildCatwalkSpotlight(eng::Node& character) {
    // Shared by every model: one beam and one pool.
    static const std::shared_ptr<eng::Mesh> beam = Beam(2.9f, 0.05f, 0.62f);
    static const std::shared_ptr<eng::Mesh> pool = Pool(0.62f);
    static const std::shared_ptr<eng::Material> beamGlow = Glow("catwalk beam");
    static const std::shared_ptr<eng::Material> poolGlow = [] {
        auto m = Glow("catwalk pool");
        m->queue = eng::Material::kFloor + 10;  // on the floor, under her
        return m;
    }();

    eng::Node& root = character.AddChild("catwalkLight");
    auto& light = root.Add<CharactorCatwalkLight>();
    eng::Node& lamp = root.AddChild("spot");
    // The lamp sits at the beam's apex, so turning it swings the whole cone about its top.
    // Pointing straight down, the 2.9 long beam ends 0.1 above her origin.
    lamp.SetLocalPosition({0, 3.0f, 0.1f});
    auto& beamRenderer = lamp.AddChild("beam").Add<eng::MeshRenderer>();
    beamRenderer.mesh = beam;
    beamRenderer.SetMaterial(beamGlow);
    eng::Node& floor = root.AddChild("pool");
    // Lifted a little so that the disc does not flicker against a floor at her origin's height.
    floor.SetLocalPosition({0, 0.012f, 0});
    auto& poolRenderer = floor.Add<eng::MeshRenderer>();
    poolRenderer.mesh = pool;
    poolRenderer.SetMaterial(poolGlow);

    light.catwalkLight = &lamp;
    light.catwalkLight2 = &floor;
    light.showRotation = {0, 0, 0};   // straight down onto her
    light.hideRotation = {0, 0, 75};  // swung out over the audience
    lamp.SetLocalEulerAngles(light.hideRotation);
    lamp.SetActive(false);
    floor.SetActive(false);
    return light;
}

}  // namespace scenes

/*
 * Furnishes a node with a backdrop by adding children to it: a sky quad, a mirroring floor, five
 * arches of glowing line and a light. One free function does it in a single pass, reading its
 * colours from the look it is given and keeping no state. The look tints only the sky and the
 * arches; floor and light have fixed colours. Nothing is cleared first, so a second call on the
 * same root doubles the stage.
 */
#include "art/stage/Stage.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"

namespace art {

using namespace eng;

void BuildStage(Node& root, const StageLook& look) {
    Node& sky = root.AddChild("sky");
    sky.SetLocalPosition({0, 2, 6});
    auto& skyR = sky.Add<MeshRenderer>();
    {
        MeshBuilder b;
        b.Quad({0, 0, 0}, 14, 9);
        skyR.mesh = std::make_shared<Mesh>();
        b.Build(*skyR.mesh);
    }
    auto skyMat = Material::Make({1, 1, 1, 1}, Material::Shading::Unlit);
    skyMat->gradient = true;
    skyMat->gradientTop = look.skyTop;
    skyMat->gradientBottom = look.skyBottom;
    skyMat->queue = Material::kBackground;
    skyR.SetMaterial(skyMat);

    Node& floor = root.AddChild("floor");
    auto& floorR = floor.Add<MeshRenderer>();
    {
        MeshBuilder b;
        b.Plane({0, 0, 2}, 6, 14);
        floorR.mesh = std::make_shared<Mesh>();
        b.Build(*floorR.mesh);
    }
    auto floorMat = Material::Make({0.78f, 0.55f, 0.86f, 0.55f});
    floorMat->blend = Material::Blend::Alpha;
    // This alpha replaces the 0.55 given to Make, so the floor's opacity is set here.
    floorMat->color.a = 0.4f;
    floorMat->queue = Material::kFloor;
    floorMat->specularStrength = 0.8f;
    floorMat->glossiness = 12;
    floorMat->rimStrength = 0;
    floorR.SetMaterial(floorMat);
    auto& mirror = floor.Add<ReflectiveFloor>();
    mirror.strength = 1.0f;
    mirror.fadeDistance = 1.6f;

    // Neon arches: a wide faint glow under a thin bright core.
    for (int k = 0; k < 5; ++k) {
        // The arches stand 1.3 apart, at z 0.8, 2.1, 3.4, 4.7 and 6.0.
        const float z = 0.8f + static_cast<float>(k) * 1.3f;
        std::vector<glm::vec3> pts;
        for (int i = 0; i <= 48; ++i) {
            // Half an ellipse: i = 0 is the foot at x 1.1, 24 the crown at height 1.9 and 48 the
            // foot at x -1.1.
            const float a = glm::pi<float>() * static_cast<float>(i) / 48.0f;
            pts.push_back({std::cos(a) * 1.1f, std::sin(a) * 1.9f, z});
        }
        const glm::vec4 tint = k % 2 ? look.archB : look.archA;
        for (int layer = 0; layer < 2; ++layer) {
            auto& line = root.AddChild("arch").Add<LineRenderer>();
            line.points = pts;
            line.width = layer ? 0.025f : 0.11f;
            line.color = layer ? glm::mix(tint, glm::vec4(1), 0.6f) : tint * glm::vec4(1, 1, 1, 0.35f);
            auto m = Material::Make({1, 1, 1, 1}, Material::Shading::Unlit);
            m->blend = Material::Blend::Additive;
            m->doubleSided = true;
            line.material = m;
            line.reflect = true;
        }
    }

    Node& key = root.AddChild("key light");
    key.SetEulerAngles({38, 28, 0});
    auto& light = key.Add<Light>();
    light.color = {1.0f, 0.97f, 0.95f};
    light.intensity = 0.9f;
}

}  // namespace art

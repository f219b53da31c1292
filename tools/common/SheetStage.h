#pragma once
// What the developers' sheet tools share: a headless bench (a GL context and a world with an empty scene),
// a glossy floor that mirrors the figures (with a key light, as a stage), cutting a list option, and
// pasting one picture into a sheet.

#include <fmt/core.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/Renderer.h"

namespace sheet {

/// "a,b,c" as its parts.
inline std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < s.size();) {
        const auto comma = s.find(',', p);
        out.push_back(s.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
        p = comma == std::string::npos ? s.size() : comma + 1;
    }
    return out;
}

/// A GL context without a window and, made after it so that it goes first, a world showing an empty scene.
struct Bench {
    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
};

/// Null members (and a line on stderr) when there is no GL.
inline Bench OpenBench(int width, int height) {
    Bench b;
    std::string error;
    b.gl = eng::GlContext::CreateHeadless(width, height, &error);
    if (!b.gl) {
        fmt::print(stderr, "no GL: {}\n", error);
        return b;
    }
    b.world = std::make_unique<eng::World>();
    b.world->scenes().Register(1, {"sheet", {}, [](eng::Scene&) {}});
    b.world->scenes().Load(1);
    return b;
}

/// A see-through lilac floor `size` units square at height 0, mirroring what stands on it.
inline eng::Node& BuildFloor(eng::World& world, float size = 12) {
    eng::Node& floor = world.CreateNode("floor");
    auto& r = floor.Add<eng::MeshRenderer>();
    eng::MeshBuilder b;
    b.Plane({0, 0, 0}, size, size);
    r.mesh = std::make_shared<eng::Mesh>();
    b.Build(*r.mesh);
    auto m = eng::Material::Make({0.78f, 0.55f, 0.86f, 0.45f});
    m->blend = eng::Material::Blend::Alpha;
    m->queue = eng::Material::kFloor;
    m->specularStrength = 0.8f;
    m->glossiness = 12;
    m->rimStrength = 0;
    r.SetMaterial(m);
    auto& mirror = floor.Add<eng::ReflectiveFloor>();
    mirror.strength = 0.9f;
    mirror.fadeDistance = 1.4f;
    return floor;
}

/// The floor above (`size` units square) and a warm key light from the front left.
inline eng::Node& Stage(eng::World& world, float size = 12) {
    eng::Node& floor = BuildFloor(world, size);
    eng::Node& key = world.CreateNode("key light");
    key.SetEulerAngles({38, 200, 0});
    auto& light = key.Add<eng::Light>();
    light.color = {1.0f, 0.97f, 0.95f};
    light.intensity = 0.9f;
    world.Service<eng::Renderer>().ambientColor = {0.1f, 0.06f, 0.12f};
    return floor;
}

/// Copies `shot` into `sheet` with its top left at (x0, y0), clipped to the sheet.
inline void Paste(eng::Image& sheet, const eng::Image& shot, int x0, int y0 = 0) {
    for (int y = 0; y < shot.height && y0 + y < sheet.height; ++y)
        std::memcpy(sheet.at(x0, y0 + y), shot.at(0, y),
                    static_cast<std::size_t>(std::min(shot.width, sheet.width - x0)) * 4);
}

}  // namespace sheet

#pragma once
// What the developers' sheet tools share: a glossy floor that mirrors the figures, and comma lists.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"

namespace sheet {

/// A see-through lilac floor `size` units square at height 0, mirroring what stands on it.
inline void BuildFloor(eng::World& world, float size = 12) {
    eng::Node& floor = world.CreateNode("floor");
    auto& floorR = floor.Add<eng::MeshRenderer>();
    eng::MeshBuilder fb;
    fb.Plane({0, 0, 0}, size, size);
    floorR.mesh = std::make_shared<eng::Mesh>();
    fb.Build(*floorR.mesh);
    auto floorMat = eng::Material::Make({0.78f, 0.55f, 0.86f, 0.45f});
    floorMat->blend = eng::Material::Blend::Alpha;
    floorMat->queue = eng::Material::kFloor;
    floorMat->specularStrength = 0.8f;
    floorMat->glossiness = 12;
    floorMat->rimStrength = 0;
    floorR.SetMaterial(floorMat);
    auto& mirror = floor.Add<eng::ReflectiveFloor>();
    mirror.strength = 0.9f;
    mirror.fadeDistance = 1.4f;
}

/// "a,b,c" -> {"a", "b", "c"}; empty text, no entries.
inline std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t p = 0; p < text.size();) {
        const auto comma = text.find(',', p);
        out.push_back(text.substr(p, comma == std::string::npos ? std::string::npos : comma - p));
        p = comma == std::string::npos ? text.size() : comma + 1;
    }
    return out;
}

}  // namespace sheet

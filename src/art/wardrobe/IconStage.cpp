/*
 * Draws one subject off screen and hands its picture back as pixels or as a texture. Both ways go
 * through DrawIcon, which frames the subject, lends the renderer a light and ambient colour for
 * one draw, then restores the scene's. The camera and light it adds stay below the stage, so the
 * stage's owner has to destroy them with it. PrepareIconShaders sends sample materials down the
 * same path and then removes its stage.
 */
#include "art/wardrobe/IconStage.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace art {
namespace {

void OnIconLayer(eng::Node& n) {
    n.layer = kIconLayer;
    for (const auto& c : n.children()) OnIconLayer(*c);
}

/// Draws the subject on its stage into a fresh target; nullptr when it has no mesh.
std::shared_ptr<eng::RenderTarget> DrawIcon(eng::World& world, eng::Node& stage, eng::Node& subject, int size,
                                            glm::vec3 viewDirection, float distance) {
    OnIconLayer(stage);
    eng::Bounds bounds;
    for (auto* r : subject.GetAllInChildren<eng::MeshRenderer>(true))
        if (r->mesh && r->mesh->bounds.valid) {
            const eng::Bounds b = r->mesh->bounds.Transformed(r->node().localToWorld());
            bounds.Add(b.min), bounds.Add(b.max);
        }
    // Leaves before the camera is added or a light is touched, so there is nothing to undo.
    if (!bounds.valid) return nullptr;
    const glm::vec3 c = bounds.center();
    // The floor keeps the camera off a tiny subject: at the default distance it stays 0.058 away,
    // beyond the near plane at 0.01.
    const float radius = std::max(glm::length(bounds.extents()), 0.02f);
    eng::Node& cn = stage.AddChild("icon camera");
    cn.layer = kIconLayer;
    // `viewDirection` must not be zero, as it is normalized here.
    cn.SetPosition(c + glm::normalize(viewDirection) * radius * distance);
    cn.LookAt(c);
    auto& camera = cn.Add<eng::Camera>();
    camera.fieldOfView = 34;
    camera.nearClip = 0.01f;
    camera.farClip = 20;
    camera.backgroundColor = {0, 0, 0, 0};
    camera.cullingMask = eng::Camera::LayerBit(kIconLayer);
    camera.SetEnabled(false);  // drawn only here
    // The scene's own lights step aside while the icon's light draws it.
    std::vector<eng::Light*> others;
    for (eng::Scene* scene : world.LoadedScenes())
        for (auto& top : scene->roots())
            for (eng::Light* l : top->GetAllInChildren<eng::Light>())
                if (l->enabled()) others.push_back(l);
    for (eng::Light* l : others) l->SetEnabled(false);
    // Added after the scene's lights were gathered; any earlier and it could be switched off with
    // them.
    eng::Node& ln = stage.AddChild("icon light");
    ln.SetEulerAngles({30, -25, 0});
    ln.Add<eng::Light>().intensity = 1.05f;
    auto& renderer = world.Service<eng::Renderer>();
    // The ambient colour belongs to the shared renderer, so it is saved here and put back after
    // the draw.
    const glm::vec3 ambient = renderer.ambientColor;
    renderer.ambientColor = {0.16f, 0.12f, 0.18f};
    std::shared_ptr<eng::RenderTarget> picture = renderer.RenderToTarget(camera, size, size);
    renderer.ambientColor = ambient;
    for (eng::Light* l : others) l->SetEnabled(true);
    return picture;
}

}  // namespace

std::optional<eng::Image> RenderIcon(eng::World& world, eng::Node& stage, eng::Node& subject, int size,
                                     glm::vec3 viewDirection, float distance) {
    auto target = DrawIcon(world, stage, subject, size, viewDirection, distance);
    // No picture means no mesh with valid bounds was found.
    if (!target) return std::nullopt;
    return eng::Renderer::ReadPixels(*target);
}

std::shared_ptr<eng::Texture> RenderIconTexture(eng::World& world, eng::Node& stage, eng::Node& subject,
                                                int size, glm::vec3 viewDirection, float distance) {
    auto target = DrawIcon(world, stage, subject, size, viewDirection, distance);
    return target ? target->texture() : nullptr;
}

void PrepareIconShaders(eng::World& world) {
    eng::Node& stage = world.CreateNode("icon shaders");
    eng::Node& subject = stage.AddChild("surfaces");
    auto quad = std::make_shared<eng::Mesh>();
    eng::MeshBuilder b;
    b.Quad({0, 0, 0}, 1, 1);
    b.Build(*quad);
    // As fabrics' patterns are made: mipmapped tiles that repeat.
    const auto pattern = eng::Texture::FromImage(eng::Image::Blank(4, 4, 0xffffffff),
                                                 eng::Texture::Filter::Mipmapped, eng::Texture::Wrap::Repeat);
    // Goes through all eight mixes of the three choices, one surface for each, and they are drawn
    // together in a single icon.
    for (const bool patterned : {false, true})
        for (const bool glitter : {false, true})
            for (const bool seeThrough : {false, true}) {
                auto m = eng::Material::Make({1, 1, 1, seeThrough ? 0.5f : 1.0f});
                m->doubleSided = true;
                if (patterned) m->texture = pattern;
                if (glitter) m->glitter = 1;
                if (seeThrough) m->blend = eng::Material::Blend::Alpha;
                auto& r = subject.AddChild("surface").Add<eng::MeshRenderer>();
                r.mesh = quad;
                r.SetMaterial(m);
            }
    // The returned texture is dropped, because the draw itself is what counts; 8 pixels keep it
    // small.
    RenderIconTexture(world, stage, subject, 8);
    world.DestroyImmediate(stage);
}

}  // namespace art

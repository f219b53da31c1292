/*
 * Sets up an offscreen GL context, a world and one camera for each test, and offers helpers that
 * add lights and meshes and turn a drawn frame into an image. The context is made before the world
 * and must outlast it. The camera stands 4 units back looking along +z at the origin, so one unit
 * there covers about 33 of the 96 pixels.
 */
#pragma once
// A headless world with a camera, for tests that draw and read back real pixels.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace eng::test {

struct Rgb {
    int r, g, b;
};

// Drops the alpha byte. The channels become ints, so tests can add or subtract them without
// wrapping. Row 0 is the top of the picture.
inline Rgb PixelAt(const Image& img, int x, int y) {
    const std::uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2]};
}

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 96, kHeight = 96;

    void SetUp() override {
        std::string error;
        gl = GlContext::CreateHeadless(kWidth, kHeight, &error);
        // A failure here ends the set-up and the test body is not run; TearDown still is, and
        // resetting an empty world does nothing.
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<World>();
        Node& cn = world->CreateNode("camera");
        cn.SetLocalPosition({0, 0, -4});
        camera = &cn.Add<Camera>();
        camera->fieldOfView = 40;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override { world.reset(); }

    Renderer& renderer() { return world->Service<Renderer>(); }

    /// A light shining along `direction`.
    Light& AddLight(const glm::vec3& direction, float intensity = 1) {
        Node& n = world->CreateNode("light");
        // The direction must not be zero, or there would be nothing to look towards.
        n.LookAt(n.position() + direction);
        Light& l = n.Add<Light>();
        l.intensity = intensity;
        return l;
    }

    MeshRenderer& AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                          const glm::vec3& at = {0, 0, 0}) {
        Node& n = world->CreateNode(name);
        n.SetLocalPosition(at);
        auto& r = n.Add<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.SetMaterial(std::move(mat));
        return r;
    }

    static std::shared_ptr<Mesh> Sphere(float radius = 1) {
        auto m = std::make_shared<Mesh>();
        MeshBuilder b;
        b.Sphere({0, 0, 0}, radius, 24, 32);
        b.Build(*m);
        return m;
    }
    static std::shared_ptr<Mesh> Quad(float w, float h) {
        auto m = std::make_shared<Mesh>();
        MeshBuilder b;
        b.Quad({0, 0, 0}, w, h);
        b.Build(*m);
        return m;
    }

    /// Renders a frame and reads it back.
    Image Frame() {
        // The counters are cleared first, so they cover this frame alone. The world is not
        // stepped.
        FrameDrawStats().Reset();
        renderer().Render(*gl);
        return renderer().Capture(*gl);
    }

    std::unique_ptr<GlContext> gl;  // outlives the world, which frees its GL objects
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
};

}  // namespace eng::test

#pragma once
// A world with a headless GL context and an empty active scene, for tests that build meshes, textures
// and pictures. The context outlives the world, which frees its GL objects while it is current.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/GlContext.h"

class GlWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        gl = eng::GlContext::CreateHeadless(32, 32, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>();
        world->scenes().Register(1, {"empty", {}, [](eng::Scene&) {}});
        world->scenes().Load(1);
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
};

#include <gtest/gtest.h>

#include "engine/render/SkinnedMeshRenderer.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using SkinnedTest = RenderFixture;

TEST_F(SkinnedTest, MeshFollowsMovedBoneAndFallsBackToBindPoseWithoutIt) {
    auto box = std::make_shared<Mesh>();
    MeshBuilder b;
    b.Box({0, 0, 0}, {0.6f, 0.6f, 0.6f});
    b.Build(*box);
    // Every vertex follows bone 1.
    box->boneIndices.assign(box->positions.size(), glm::u16vec4(1, 0, 0, 0));
    box->boneWeights.assign(box->positions.size(), glm::vec4(1, 0, 0, 0));
    ASSERT_TRUE(box->skinned());

    Node& figure = world->CreateNode("figure");
    Node& root = figure.AddChild("root");
    Node& arm = root.AddChild("arm");
    auto& skin = figure.Add<SkinnedMeshRenderer>();
    skin.mesh = box;
    skin.SetMaterial(Material::Make({1, 0.5f, 0.2f, 1}, Material::Shading::Unlit));
    skin.bones = {Ref<Node>(&root), Ref<Node>(&arm)};
    skin.BindCurrentPose();

    renderer().SetScreenSize({kWidth, kHeight});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    const glm::vec3 moved = camera->WorldToScreenPoint({1, 0.5f, 0});
    auto drawnAt = [&](const Image& img, const glm::vec3& s) {
        return PixelAt(img, static_cast<int>(s.x), static_cast<int>(s.y)).r > 200;
    };

    Image img = Frame();
    EXPECT_TRUE(drawnAt(img, centre));
    EXPECT_FALSE(drawnAt(img, moved));

    arm.SetLocalPosition({1, 0.5f, 0});
    img = Frame();
    EXPECT_FALSE(drawnAt(img, centre));
    EXPECT_TRUE(drawnAt(img, moved));

    // Moving the whole figure carries the bones along; the renderer's node adds nothing more.
    figure.SetLocalPosition({-1, -0.5f, 0});
    img = Frame();
    EXPECT_TRUE(drawnAt(img, centre));

    // Bones far out of view leave the mesh out of the frame.
    figure.SetLocalPosition({0, 50, 0});
    Frame();
    EXPECT_EQ(FrameDrawStats().drawCalls, 0);

    // A bone that is gone leaves its vertices in the bind pose at the renderer.
    figure.SetLocalPosition({0, 0, 0});
    world->DestroyImmediate(arm);
    img = Frame();
    EXPECT_TRUE(drawnAt(img, centre));
    EXPECT_FALSE(drawnAt(img, moved));
}

TEST_F(SkinnedTest, BonesPastSixtyFourBendTheirVertices) {
    // One vertex row per bone: the quad follows bone 100 only.
    auto quad = Quad(0.5f, 0.5f);
    quad->boneIndices.assign(quad->positions.size(), glm::u16vec4(100, 0, 0, 0));
    quad->boneWeights.assign(quad->positions.size(), glm::vec4(1, 0, 0, 0));
    Node& figure = world->CreateNode("figure");
    auto& skin = figure.Add<SkinnedMeshRenderer>();
    skin.mesh = quad;
    skin.SetMaterial(Material::Make({0, 1, 0, 1}, Material::Shading::Unlit));
    std::vector<Node*> chain;
    for (int i = 0; i <= 100; ++i) chain.push_back(&figure.AddChild("bone" + std::to_string(i)));
    for (Node* n : chain) skin.bones.emplace_back(n);
    skin.BindCurrentPose();
    chain[100]->SetLocalPosition({0, 0.8f, 0});
    renderer().SetScreenSize({kWidth, kHeight});
    const glm::vec3 up = camera->WorldToScreenPoint({0, 0.8f, 0});
    const Image img = Frame();
    EXPECT_GT(PixelAt(img, static_cast<int>(up.x), static_cast<int>(up.y)).g, 200);
    EXPECT_EQ(PixelAt(img, kWidth / 2, kHeight / 2).g, 0);
}

}  // namespace
}  // namespace eng::test

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "art/maps/MapMotion.h"
#include "art/maps/Runway.h"
#include "battle/map/Map.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scenes/maps/Maps.h"

namespace {

// A world drawing into a portrait picture of the phone's shape.
class RunwayMaps : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        gl = eng::GlContext::CreateHeadless(90, 160, &error);
        ASSERT_TRUE(gl) << error;
        world = std::make_unique<eng::World>();
        world->scenes().Register(1, {"empty", {}, [](eng::Scene&) {}});
        world->scenes().Load(1);
        scenes::ProvideMaps(world->Service<eng::AssetStore>());
    }
    void TearDown() override { world.reset(); }
    eng::Node& Spawn(const std::string& key) {
        auto t = world->Service<eng::AssetStore>().LoadNow<eng::Template>(key);
        EXPECT_TRUE(t) << key;
        return world->Instantiate(*t);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1 / 60.0f);
    }
    /// Draws one frame from `eye` looking at `target` at the battle camera's field of view, 9:16.
    eng::DrawStats Draw(glm::vec3 eye, glm::vec3 target) {
        eng::Node& n = world->CreateNode("camera");
        n.SetPosition(eye);
        n.LookAt(target);
        auto& cam = n.Add<eng::Camera>();
        cam.fieldOfView = 50;
        cam.farClip = 300;
        eng::FrameDrawStats().Reset();
        world->Service<eng::Renderer>().Render(*gl);
        const eng::DrawStats stats = eng::FrameDrawStats();
        world->DestroyImmediate(n);
        return stats;
    }

    std::unique_ptr<eng::GlContext> gl;
    std::unique_ptr<eng::World> world;
};

bool Identity(const glm::quat& q) { return std::abs(std::abs(q.w) - 1) < 1e-4f; }

struct Census {
    int nodes = 0, viewers = 0;
    std::int64_t triangles = 0;
};
Census Count(eng::Node& n) {
    Census c{1, n.name == "viewer" ? 1 : 0, 0};
    for (auto* r : n.GetAll<eng::MeshRenderer>()) c.triangles += r->mesh ? r->mesh->triangleCount() : 0;
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        const Census below = Count(n.child(i));
        c.nodes += below.nodes;
        c.viewers += below.viewers;
        c.triangles += below.triangles;
    }
    return c;
}

// Every map carries its audience as the battle uses it: viewers that start turned away and turn to the
// stage, fans with more spots than fans in their own group, the hall's light and the win particles
// under the names the scene looks for.
TEST_F(RunwayMaps, EveryMapCarriesItsAudienceLightAndWinParticles) {
    for (int id = 1; id <= art::maps::kMapCount; ++id) {
        SCOPED_TRACE(id);
        eng::Node& root = Spawn("Map/Map_" + std::to_string(id) + ".prefab");
        EXPECT_EQ(root.name, "Map_" + std::to_string(id));
        Map* map = root.Get<Map>();
        ASSERT_TRUE(map);
        ASSERT_GE(map->mapViewers.size(), 10u);
        for (const auto& v : map->mapViewers) {
            ASSERT_TRUE(v);
            EXPECT_FALSE(Identity(v->localRotation())) << "a viewer starts turned away";
        }
        struct Group {
            std::vector<eng::Ref<eng::Node>>& members;
            std::vector<eng::Ref<eng::Node>>& spots;
        };
        for (Group g : {Group{map->randomMapViewers, map->mapRandomPos},
                        Group{map->randomMapViewersAnim, map->mapRandomPosAnim}}) {
            ASSERT_FALSE(g.members.empty());
            EXPECT_GE(g.spots.size(), g.members.size());
            eng::Node* parent = g.members.front()->parent();
            for (const auto& n : g.members)
                EXPECT_EQ(n->parent(), parent) << "fans share their spots' parent";
            for (const auto& n : g.spots) EXPECT_EQ(n->parent(), parent);
        }

        eng::Node* light = root.FindDeep(art::maps::kMainLight);
        ASSERT_TRUE(light);
        ASSERT_TRUE(light->Get<eng::Light>());
        EXPECT_GT(light->Get<eng::Light>()->intensity, 0.5f);
        eng::Node* win = root.FindDeep(art::maps::kWinEffects);
        ASSERT_TRUE(win);
        const auto systems = win->GetAllInChildren<eng::ParticleSystem>();
        ASSERT_GE(systems.size(), 2u);

        // The crowd bounces and waves on its own, and phones flash in it.
        eng::Node* audience = root.FindDeep("Audience");
        ASSERT_TRUE(audience);
        auto* idle = audience->Get<art::maps::CrowdIdle>();
        ASSERT_TRUE(idle);
        ASSERT_GT(idle->parts.size(), 20u);
        ASSERT_TRUE(audience->Get<art::maps::PhoneFlashes>());
        EXPECT_GT(audience->Get<art::maps::PhoneFlashes>()->phones.size(), 5u);
        eng::Node* dancer = idle->parts.front().node.Get();
        ASSERT_TRUE(dancer);
        Frames(1);
        const glm::vec3 before = dancer->localPosition();
        Frames(3);
        EXPECT_NE(dancer->localPosition(), before);
        for (auto* ps : systems) EXPECT_FALSE(ps->isPlaying()) << "the win particles wait for the win";
        for (auto* ps : systems) ps->Play(false);
        Frames(30);
        int particles = 0;
        for (auto* ps : systems) particles += ps->particleCount();
        EXPECT_GT(particles, 50);

        // The home screen scatters the fans over distinct spots; judging turns the viewers round.
        const auto fans = map->randomMapViewers;
        map->RandomViewers();
        std::set<std::tuple<float, float, float>> taken;
        for (const auto& f : fans)
            taken.insert({f->localPosition().x, f->localPosition().y, f->localPosition().z});
        EXPECT_EQ(taken.size(), fans.size());
        map->RotateViewer();
        Frames(40);
        for (const auto& v : map->mapViewers) EXPECT_TRUE(Identity(v->localRotation()));
        world->DestroyImmediate(root);
    }
}

// A map is laid out from its seed alone: each builds the nodes, viewers and triangles it always has, so
// drawing the random numbers in another order shows here before it changes the picture.
TEST_F(RunwayMaps, EachMapBuildsTheLayoutItsSeedGives) {
    const Census expected[] = {
        {257, 133, 38748}, {273, 136, 38432}, {258, 135, 38646}, {262, 134, 36860}, {270, 134, 37036}};
    for (int id = 1; id <= art::maps::kMapCount; ++id) {
        eng::Node& root = Spawn(fmt::format("Map/Map_{}.prefab", id));
        const Census got = Count(root);
        const Census& want = expected[id - 1];
        EXPECT_EQ(got.nodes, want.nodes) << "map " << id;
        EXPECT_EQ(got.viewers, want.viewers) << "map " << id;
        EXPECT_EQ(got.triangles, want.triangles) << "map " << id;
        world->DestroyImmediate(root);
    }
}

// A runway is worked out on a thread without a graphics card, and one preparation builds any number of
// copies: they share its meshes, while each copy's crowds and beams follow its own nodes.
TEST_F(RunwayMaps, OnePreparationOffTheMainThreadBuildsCopiesOfTheirOwn) {
    std::shared_ptr<art::maps::RunwayParts> parts;
    std::thread([&parts] { parts = art::maps::PrepareRunway(art::maps::LoadMapRecipe(2).value()); }).join();
    ASSERT_TRUE(parts);
    eng::Node& a = world->CreateNode("a");
    eng::Node& b = world->CreateNode("b");
    const art::maps::RunwayAudience audienceA = art::maps::BuildRunway(a, *parts);
    const art::maps::RunwayAudience audienceB = art::maps::BuildRunway(b, *parts);
    const Census ca = Count(a), cb = Count(b);
    EXPECT_EQ(ca.nodes, cb.nodes);
    EXPECT_EQ(ca.triangles, cb.triangles);
    EXPECT_EQ(ca.triangles, 38432) << "as the served map";
    const auto ra = a.GetAllInChildren<eng::MeshRenderer>(true),
               rb = b.GetAllInChildren<eng::MeshRenderer>(true);
    ASSERT_EQ(ra.size(), rb.size());
    int skinned = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        EXPECT_EQ(ra[i]->mesh, rb[i]->mesh) << ra[i]->node().name << ": one mesh for both copies";
        EXPECT_NE(ra[i]->materials.front(), rb[i]->materials.front()) << "materials are each copy's own";
        auto* sa = dynamic_cast<eng::SkinnedMeshRenderer*>(ra[i]);
        auto* sb = dynamic_cast<eng::SkinnedMeshRenderer*>(rb[i]);
        ASSERT_EQ(!sa, !sb);
        if (!sa) continue;
        ++skinned;
        ASSERT_EQ(sa->bones.size(), sb->bones.size());
        for (std::size_t k = 0; k < sa->bones.size(); ++k) {
            ASSERT_TRUE(sa->bones[k] && sb->bones[k]);
            EXPECT_TRUE(sa->bones[k]->IsChildOf(a) && sb->bones[k]->IsChildOf(b));
            EXPECT_EQ(sa->bones[k]->position(), sb->bones[k]->position());
        }
    }
    EXPECT_GE(skinned, 5) << "the beams and the crowds";
    ASSERT_EQ(audienceA.viewers.size(), audienceB.viewers.size());
    for (std::size_t i = 0; i < audienceA.viewers.size(); ++i) {
        EXPECT_TRUE(audienceA.viewers[i]->IsChildOf(a) && audienceB.viewers[i]->IsChildOf(b));
        EXPECT_EQ(audienceA.viewers[i]->localRotation(), audienceB.viewers[i]->localRotation());
    }
}

// When a battle dims the hall's light, the stage's light takes over without a jump: it shines the hall's
// way while the hall is as bright, and its own way once the hall is dark.
TEST_F(RunwayMaps, TheStageLightTakesOverAsTheHallDims) {
    eng::Node& root = Spawn("Map/Map_1.prefab");
    eng::Node* hallNode = root.FindDeep(art::maps::kMainLight);
    eng::Node* stageNode = root.FindDeep(art::maps::kShowLight);
    ASSERT_TRUE(hallNode && stageNode);
    auto* hall = hallNode->Get<eng::Light>();
    auto* stage = stageNode->Get<eng::Light>();
    ASSERT_TRUE(hall && stage);
    Frames(1);
    EXPECT_GT(hall->intensity, stage->intensity) << "the hall's light leads on the home screen";
    const glm::vec3 hallWay = hallNode->forward();
    const glm::vec3 ownWay =
        glm::vec3(eng::EulerToQuat(stageNode->Get<art::maps::StageLight>()->aim) * glm::vec3(0, 0, 1));
    hall->intensity = stage->intensity;
    Frames(1);
    EXPECT_GT(glm::dot(stageNode->forward(), hallWay), 0.999f);
    EXPECT_NEAR(stage->color.r, hall->color.r, 1e-4f);
    hall->intensity = 0;
    Frames(1);
    EXPECT_GT(glm::dot(stageNode->forward(), ownWay), 0.999f);
    EXPECT_LT(glm::dot(ownWay, hallWay), 0.9f) << "the stage shines from elsewhere";
}

// Each map, seen from behind the models at the start and from the judging end, stays within its
// share of the battle frame.
TEST_F(RunwayMaps, EveryMapDrawsInFewCallsAndTriangles) {
    for (int map = 1; map <= art::maps::kMapCount; ++map) {
        eng::Node& root = Spawn(fmt::format("Map/Map_{}.prefab", map));
        Frames(2);
        for (auto [eye, target] : {std::pair{glm::vec3(-0.6f, 1.6f, -3), glm::vec3(-0.6f, 1.0f, 3)},
                                   std::pair{glm::vec3(-0.5f, 1.5f, 24), glm::vec3(-0.5f, 0.9f, 20.6f)}}) {
            const eng::DrawStats s = Draw(eye, target);
            EXPECT_LE(s.drawCalls, 40) << "map " << map;
            EXPECT_GE(s.drawCalls, 8) << "sky, hall, lamps, glow, catwalk and the crowds";
            EXPECT_LE(s.triangles, 40000) << "map " << map;
        }
        world->DestroyImmediate(root);
    }
}

// The hall, its lamps and its crowds are cut along the runway: the battle camera, which looks back over
// the walked stretch, leaves what lies behind it undrawn.
TEST_F(RunwayMaps, WhatLiesBehindTheCameraIsLeftUndrawn) {
    Spawn("Map/Map_1.prefab");
    Frames(2);
    const eng::DrawStats whole = Draw({-0.5f, 1.5f, 24}, {-0.5f, 0.9f, 0});
    const eng::DrawStats start = Draw({-0.5f, 1.5f, 2}, {-0.5f, 0.9f, -4});
    EXPECT_LT(start.triangles, whole.triangles * 6 / 10) << start.triangles << " of " << whole.triangles;
}

// Each label the topics name is served, stands where it is put and shows a picture.
TEST_F(RunwayMaps, EveryLabelTheTopicsNameIsServed) {
    std::ifstream in(std::string(LUMEVIA_ASSET_DIR) + "/data/TopicData.json");
    const auto topics = nlohmann::json::parse(in);
    const auto& labels = topics.at("lables");
    ASSERT_FALSE(labels.empty());
    for (const auto& [category, key] : labels.items()) {
        SCOPED_TRACE(key.get<std::string>());
        eng::Node& label = Spawn(key.get<std::string>());
        label.SetPosition({-0.5f, 0.175f, 2.93f});
        bool pictured = false;
        float lowest = 1e9f;
        for (auto* r : label.GetAllInChildren<eng::MeshRenderer>()) {
            ASSERT_TRUE(r->mesh);
            if (r->materials.front()->texture) pictured = true;
            r->mesh->RecalculateBounds();
            lowest = std::min(lowest, (r->node().localToWorld() * glm::vec4(r->mesh->bounds.min, 1)).y);
        }
        EXPECT_TRUE(pictured);
        EXPECT_NEAR(lowest, 0, 0.03f) << "it stands on the catwalk's top";
        world->DestroyImmediate(label);
    }
}

}  // namespace

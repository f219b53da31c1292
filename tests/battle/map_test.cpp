/*
 * Checks how a runway map seats its fans on random spots and turns its viewers to the stage when
 * judging starts. Bare nodes stand in for people and places and are put into the map's lists by
 * hand. Seating takes effect within the call, while turning needs the world to be stepped.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/map/Map.h"
#include "engine/core/World.h"

namespace {

class MapTest : public ::testing::Test {
  protected:
    eng::Node& Child(eng::Node& parent, const std::string& name, glm::vec3 at = {0, 0, 0}) {
        eng::Node& n = parent.AddChild(name);
        n.SetLocalPosition(at);
        return n;
    }
    // Advances in steps of 0.01 s. The small slack keeps rounding in the running sum from adding a
    // step, so 0.25 s is 25 steps.
    void Seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += 0.01f) world.Step(0.01f);
    }

    // Declared first because members are initialised in order, and the root and map below are
    // created in this world.
    eng::World world;
    eng::Node& root = world.CreateNode("Map_1");
    Map& map = root.Add<Map>();
};

// Twenty seeds vary the draw, since a clash of two fans on one spot might not show with a single
// one.
TEST_F(MapTest, EveryFanTakesADifferentSpotOfItsOwnGroup) {
    eng::Node& fans = Child(root, "fans");
    eng::Node& cheer = Child(root, "cheer");
    for (int seed = 1; seed <= 20; ++seed) {
        world.cosmeticRandom().Seed(static_cast<std::uint64_t>(seed));
        // The same map serves all the seeds, so its lists are emptied; otherwise earlier fans and
        // spots would be counted again.
        map.randomMapViewers.clear();
        map.mapRandomPos.clear();
        map.randomMapViewersAnim.clear();
        map.mapRandomPosAnim.clear();
        // Fans start at y -1 and the spots lie at y 0, so a height of 0 proves that a fan was
        // moved.
        for (int i = 0; i < 5; ++i) map.randomMapViewers.push_back(&Child(fans, "fan", {0, -1, 0}));
        for (int i = 0; i < 8; ++i) map.mapRandomPos.push_back(&Child(fans, "spot", {1.0f * i, 0, 0}));
        for (int i = 0; i < 3; ++i) map.randomMapViewersAnim.push_back(&Child(cheer, "fan", {0, -1, 0}));
        for (int i = 0; i < 3; ++i) map.mapRandomPosAnim.push_back(&Child(cheer, "spot", {0, 0, 1.0f * i}));
        // Copied before the call, so the checks cover every fan whatever happens to the map's own
        // lists.
        const auto members = map.randomMapViewers;
        const auto cheering = map.randomMapViewersAnim;

        map.RandomViewers();

        std::set<float> taken;
        for (auto& fan : members) {
            EXPECT_EQ(fan->localPosition().y, 0) << "seed " << seed << ": every fan found a spot";
            taken.insert(fan->localPosition().x);
        }
        // The x of a spot is its number, so five different values mean five different spots, and 8
        // - 5 leaves 3 in the list.
        EXPECT_EQ(taken.size(), members.size()) << "seed " << seed << ": no spot taken twice";
        EXPECT_EQ(map.mapRandomPos.size(), 3u) << "used spots leave the list";
        std::set<float> cheered;
        for (auto& fan : cheering) cheered.insert(fan->localPosition().z);
        EXPECT_EQ(cheered, (std::set<float>{0, 1, 2})) << "as many spots as fans: all are used";
        EXPECT_TRUE(map.mapRandomPosAnim.empty());
    }
}

// With one spot for two fans, the first in the list gets it. The second call finds the list empty
// and must not move the fan already seated.
TEST_F(MapTest, FansBeyondTheSpotsStayWhereTheyAreAndASecondCallUsesTheSpotsLeft) {
    eng::Node& a = Child(root, "a", {0, -1, 0});
    eng::Node& b = Child(root, "b", {0, -2, 0});
    eng::Node& spot = Child(root, "spot", {5, 0, 0});
    map.randomMapViewers = {&a, &b};
    map.mapRandomPos = {&spot};
    map.RandomViewers();
    EXPECT_EQ(a.localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(b.localPosition(), glm::vec3(0, -2, 0));
    map.RandomViewers();  // no spot is left for anyone
    EXPECT_EQ(a.localPosition(), glm::vec3(5, 0, 0));
}

TEST_F(MapTest, AtJudgingEveryViewerTurnsToTheStageInHalfASecond) {
    std::vector<eng::Node*> viewers;
    // Turns to either side and one with a tilt of 5 degrees; all must end at no rotation at all.
    const glm::vec3 turns[] = {{0, 30, 0}, {0, -25, 0}, {5, 140, 0}};
    for (const glm::vec3& t : turns) {
        eng::Node& v = Child(root, "viewer");
        v.SetLocalEulerAngles(t);
        viewers.push_back(&v);
        map.mapViewers.push_back(&v);
    }
    // A child of the map's node that is not in its viewer list, so it must keep its 40 degrees.
    eng::Node& bystander = Child(root, "bystander");
    bystander.SetLocalEulerAngles({0, 40, 0});
    map.mapViewers.push_back(nullptr);  // a viewer that is gone is skipped

    map.RotateViewer();
    Seconds(0.25f);
    for (eng::Node* v : viewers) {
        const float angle = glm::degrees(glm::angle(v->localRotation()));
        EXPECT_GT(angle, 1.0f) << "still turning";
    }
    // Together with the first 0.25 s this makes 0.51 s, just past the half second of the turn.
    Seconds(0.26f);
    for (eng::Node* v : viewers)
        EXPECT_NEAR(std::abs(glm::dot(v->localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    EXPECT_NEAR(bystander.localEulerAngles().y, 40, 1e-3f) << "only the map's viewers turn";
}

}  // namespace

#include <gtest/gtest.h>

#include "art/maps/NodeLayout.h"
#include "engine/core/World.h"

namespace {

// Nodes laid out ahead report, once made, exactly the places the layout worked out for them: what is
// placed by those places on a worker lands where it would have among the made nodes.
TEST(NodeLayout, MadeNodesReportTheVeryPlacesTheLayoutWorkedOut) {
    art::maps::NodeLayout layout;
    const int stand = layout.Add("stand", -1, {0.3f, -0.55f, 2}, {0, 90, 0});
    const glm::vec3 seat(-3.17f, -0.49f, 12.91f);
    const int viewer = layout.Add("viewer", stand, layout.InverseTransformPoint(stand, seat), {0, -27.5f, 0});
    const int body = layout.Add("body", viewer);
    const int arms = layout.Add("arms", body, {0, 0.93f, 0});
    const int other = layout.Add("other", -1, {}, {10, 180, -5});

    eng::World world;
    eng::Node& root = world.CreateNode("map");
    eng::Node& top = root.AddChild("Audience");
    const std::vector<eng::Node*> made = layout.Make(top);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[static_cast<std::size_t>(arms)]->parent(), made[static_cast<std::size_t>(body)]);
    EXPECT_EQ(made[static_cast<std::size_t>(other)]->parent(), &top);
    EXPECT_EQ(made[static_cast<std::size_t>(viewer)]->name, "viewer");
    for (int i = 0; i < layout.size(); ++i) {
        const eng::Node& n = *made[static_cast<std::size_t>(i)];
        EXPECT_EQ(n.position(), layout.Position(i)) << n.name;
        EXPECT_EQ(n.InverseTransformPoint(seat), layout.InverseTransformPoint(i, seat)) << n.name;
    }
}

}  // namespace

#pragma once
// HairSway: lets chains of hair bones trail behind the head. Each bone's tip is a damped particle pulled
// towards where the animated pose puts it; the bone then turns towards the particle, at most
// `maxAngle` degrees. It runs in late update, after the animator, and only touches its own bones (no
// clip keys them). Game time: at time scale 0 the hair stands still.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
}

namespace art {

class HairSway final : public eng::Component {
  public:
    /// How hard a tip is pulled back to its pose each sixtieth of a second, 0..1.
    float stiffness = 0.16f;
    /// How much of a tip's speed it keeps each sixtieth of a second, 0..1.
    float damping = 0.82f;
    float maxAngle = 22;
    /// A slow breeze, in metres of tip travel.
    float breeze = 0.006f;

    /// Adds a chain of bones, from the root down; `tip` is the last bone's tip in its own space.
    void AddChain(const std::vector<eng::Node*>& bones, glm::vec3 tip);

  protected:
    void LateUpdate() override;

  private:
    struct Link {
        eng::Ref<eng::Node> bone;
        glm::quat rest{1, 0, 0, 0};
        glm::vec3 tip{0};  // in the bone's space
        glm::vec3 pos{0}, prev{0};
        bool started = false;
    };
    std::vector<std::vector<Link>> chains_;
};

}  // namespace art

#include "art/maps/NodeLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"

namespace art::maps {

int NodeLayout::Add(const char* name, int parent, const glm::vec3& position, const glm::vec3& euler) {
    Entry e{name, parent, position, eng::EulerToQuat(euler)};
    // The same products a node forms for its world matrix, in the same order, so that the places worked
    // out here are the very ones the made nodes report.
    const glm::mat4 local = glm::translate(glm::mat4(1), e.position) *
                            glm::mat4_cast(glm::normalize(e.rotation)) *
                            glm::scale(glm::mat4(1), glm::vec3(1));
    toTop_.push_back(parent < 0 ? glm::mat4(1) * local : toTop_[static_cast<std::size_t>(parent)] * local);
    entries_.push_back(e);
    return size() - 1;
}

glm::vec3 NodeLayout::InverseTransformPoint(int i, const glm::vec3& point) const {
    return glm::vec3(glm::inverse(toTop_[static_cast<std::size_t>(i)]) * glm::vec4(point, 1));
}

glm::vec3 NodeLayout::Position(int i) const { return glm::vec3(toTop_[static_cast<std::size_t>(i)][3]); }

std::vector<eng::Node*> NodeLayout::Make(eng::Node& top) const {
    std::vector<eng::Node*> made;
    made.reserve(entries_.size());
    for (const Entry& e : entries_) {
        eng::Node& n = (e.parent < 0 ? top : *made[static_cast<std::size_t>(e.parent)]).AddChild(e.name);
        n.SetLocalPosition(e.position);
        n.SetLocalRotation(e.rotation);
        made.push_back(&n);
    }
    return made;
}

}  // namespace art::maps

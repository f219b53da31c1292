#pragma once
// Nodes written down before they are made, so that the parts of a map that move on their own (viewers,
// their bodies and arms, the fans' spots) can be laid out on any thread and made on the main thread in
// one quick pass. Each entry keeps where it ends up in the space of the node the layout is made under,
// worked out as the nodes themselves will once they are made, so that what is placed by it lands where
// it would have landed among the made nodes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {
class Node;
}

namespace art::maps {

class NodeLayout {
  public:
    struct Entry {
        const char* name;  ///< a string literal
        int parent;        ///< an earlier entry, or -1 for the node the layout is made under
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
    };

    /// A node named `name` under entry `parent` (-1: the top), at `position`, turned by `euler` degrees;
    /// returns its entry.
    int Add(const char* name, int parent, const glm::vec3& position = glm::vec3(0),
            const glm::vec3& euler = glm::vec3(0));
    /// `point`, given in the top's space, in the space of entry `i` (Node::InverseTransformPoint).
    glm::vec3 InverseTransformPoint(int i, const glm::vec3& point) const;
    /// Where entry `i` stands in the top's space (Node::position, when the top stands at the origin).
    glm::vec3 Position(int i) const;
    const Entry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
    int size() const { return static_cast<int>(entries_.size()); }

    /// Makes the nodes under `top`, in the order they were added; returns them by entry. Main thread.
    std::vector<eng::Node*> Make(eng::Node& top) const;

  private:
    std::vector<Entry> entries_;
    std::vector<glm::mat4> toTop_;  ///< each entry's local to top matrix
};

}  // namespace art::maps

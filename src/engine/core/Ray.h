#pragma once
// A ray in world space: cameras make them from screen points, physics casts them.

#include <glm/glm.hpp>

namespace eng {

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace eng

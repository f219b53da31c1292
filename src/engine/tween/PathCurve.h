#pragma once
// A path through points, walked at constant speed: straight segments, or a Catmull-Rom curve through
// every point (the ends continue their first and last segment).

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {

enum class PathType : std::uint8_t { Linear, CatmullRom };

class PathCurve {
  public:
    /// `resolution`: samples per curved segment used to measure it (straight segments are exact).
    PathCurve(std::vector<glm::vec3> points, PathType type, int resolution = 10);
    /// The point at share `t` (0..1, clamped) of the path's length.
    glm::vec3 At(float t) const;
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<glm::vec3>& points() const { return points_; }

  private:
    std::vector<glm::vec3> points_;
    std::vector<glm::vec3> samples_;  // along the path, first and last point included
    std::vector<float> lengths_;      // distance from the start to each sample
};

}  // namespace eng

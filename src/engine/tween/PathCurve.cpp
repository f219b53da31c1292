/*
 * Turns a list of points into a polyline of samples with running distances, then finds positions
 * on it by share of its length. The constructor does all the measuring, so At only searches and
 * blends. On curved paths the distances are those of the chords between samples, so a higher
 * resolution gives a more even speed.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>
#include <glm/gtx/spline.hpp>

namespace eng {

PathCurve::PathCurve(std::vector<glm::vec3> points, PathType type, int resolution)
    : points_(std::move(points)) {
    if (points_.empty()) return;
    samples_.push_back(points_.front());
    const std::size_t n = points_.size();
    const int steps = type == PathType::Linear ? 1 : std::max(1, resolution);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The neighbours beyond the ends are mirrored, so the curve leaves and arrives along its segments.
        const glm::vec3 p1 = points_[i], p2 = points_[i + 1];
        const glm::vec3 p0 = i > 0 ? points_[i - 1] : 2.0f * p1 - p2;
        const glm::vec3 p3 = i + 2 < n ? points_[i + 2] : 2.0f * p2 - p1;
        for (int s = 1; s <= steps; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(steps);
            samples_.push_back(type == PathType::Linear ? glm::mix(p1, p2, u)
                                                        : glm::catmullRom(p0, p1, p2, p3, u));
        }
    }
    lengths_.resize(samples_.size());
    lengths_[0] = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + glm::distance(samples_[i - 1], samples_[i]);
}

glm::vec3 PathCurve::At(float t) const {
    if (samples_.empty()) return glm::vec3(0);
    const float total = length();
    if (total <= 0) return samples_.front();
    const float d = std::clamp(t, 0.0f, 1.0f) * total;
    // Finds the first sample strictly beyond d. With lengths 0, 2, 5 and t = 0.5, d is 2.5, so i
    // is 2 and u is 0.5 / 3. At t = 1 none lies beyond, and the last sample is returned.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    if (it == lengths_.end()) return samples_.back();
    const std::size_t i = static_cast<std::size_t>(it - lengths_.begin());  // >= 1
    const float span = lengths_[i] - lengths_[i - 1];
    const float u = span > 0 ? (d - lengths_[i - 1]) / span : 0.0f;
    return glm::mix(samples_[i - 1], samples_[i], u);
}

}  // namespace eng

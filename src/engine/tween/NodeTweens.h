#pragma once
// Tweens of a node's transform, owned by the node (they die with it). Each returns the tween handle for
// options: tween::LocalMoveY(panel, 550, 0.75f).SetRelative().SetEase(Ease::Linear).
// Euler angles are in degrees, applied z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/tween/PathCurve.h"
#include "engine/tween/Tweens.h"

namespace eng {

class Node;

/// How a turn given in Euler angles travels: the short way between the two orientations, or through
/// the angles as written (so 360 about y is a whole spin).
enum class RotateMode : std::uint8_t { Fast, Euler };

struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;  // samples per curved segment
    /// When not negative, the node faces (its +z) the point this share of the path ahead.
    float lookAhead = -1;
    glm::vec3 up{0, 1, 0};
};

namespace tween {

Tween Move(Node& node, const glm::vec3& to, float duration);       ///< world position
Tween LocalMove(Node& node, const glm::vec3& to, float duration);  ///< local position
Tween LocalMoveX(Node& node, float to, float duration);
Tween LocalMoveY(Node& node, float to, float duration);
Tween LocalMoveZ(Node& node, float to, float duration);

Tween Rotate(Node& node, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Node& node, const glm::vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
/// Relative quaternion turns are applied after the start rotation (about the node's own axes).
Tween RotateQuaternion(Node& node, const glm::quat& q, float duration);
Tween LocalRotateQuaternion(Node& node, const glm::quat& q, float duration);

Tween Scale(Node& node, const glm::vec3& to, float duration);  ///< local scale
Tween Scale(Node& node, float to, float duration);

/// Swings the local scale or position by `punch` and back, `vibrato` half-swings in all, shrinking to
/// rest at the start value. `elasticity` (0..1) is how far the swings go past the start the other way.
/// Linear ease unless told otherwise.
Tween PunchScale(Node& node, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Node& node, const glm::vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
/// Jitters the local scale or position by random offsets up to `strength` on each axis, `vibrato` jumps in
/// all, fading to rest at the start value. Draws from the world's cosmetic random source. Linear ease.
Tween ShakeScale(Node& node, float duration, const glm::vec3& strength, int vibrato = 10);
Tween ShakePosition(Node& node, float duration, const glm::vec3& strength, int vibrato = 10);

/// Moves from where the node is when the tween starts through `points`, at constant speed, in world or
/// local space. With a look-ahead the node turns (world or local rotation alike) to face along the path.
Tween Path(Node& node, std::vector<glm::vec3> points, float duration, const PathOptions& options = {});
Tween LocalPath(Node& node, std::vector<glm::vec3> points, float duration, const PathOptions& options = {});

}  // namespace tween
}  // namespace eng

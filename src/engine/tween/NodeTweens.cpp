/*
 * Builds tweens that drive a node's position, rotation and scale by giving the world's Tweens
 * service callbacks that read and write the node. The public functions at the bottom pick world or
 * local space, an axis, or scale against position, and pass the rest to the helpers above them.
 * Plain moves, turns and scales go through To, with a getter, a setter and an end value. Punches,
 * shakes and paths go through Custom, with one function of progress and one that runs at the
 * start. The callbacks keep a bare pointer to the node, so the node is also passed as the tween's
 * owner.
 */
#include "engine/tween/NodeTweens.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/World.h"

namespace eng::tween {
namespace {

Tweens& Service(Node& n) { return n.world().Service<Tweens>(); }

/// A vec3 of the node, read and written by two plain functions of it.
Tween Vec3(Node& n, glm::vec3 (*get)(const Node&), void (*set)(Node&, const glm::vec3&), const glm::vec3& to,
           float duration) {
    Node* p = &n;
    return Service(n).To<glm::vec3>(
        n, [p, get] { return get(*p); }, [p, set](glm::vec3 v) { set(*p, v); }, to, duration);
}

// Rereads the whole position at each step and replaces one axis, so tweens on different axes of
// one node can run together without undoing each other.
Tween LocalAxis(Node& n, int axis, float to, float duration) {
    Node* p = &n;
    return Service(n).To<float>(
        n, [p, axis] { return p->localPosition()[axis]; },
        [p, axis](float v) {
            glm::vec3 pos = p->localPosition();
            pos[axis] = v;
            p->SetLocalPosition(pos);
        },
        to, duration);
}

Tween Turn(Node& n, bool local, const glm::quat& to, float duration) {
    Node* p = &n;
    return Service(n).To<glm::quat>(
        n, [p, local] { return local ? p->localRotation() : p->rotation(); },
        [p, local](glm::quat q) { local ? p->SetLocalRotation(q) : p->SetRotation(q); }, to, duration);
}

// Fast makes one orientation of the angles and slerps to it, so a turn from 0 to 360 about y shows
// no movement. Euler blends the three angles as plain numbers, so the same turn passes 90, 180 and
// 270 on its way.
Tween TurnEuler(Node& n, bool local, const glm::vec3& euler, float duration, RotateMode mode) {
    if (mode == RotateMode::Fast) return Turn(n, local, EulerToQuat(euler), duration);
    Node* p = &n;
    return Service(n).To<glm::vec3>(
        n, [p, local] { return local ? p->localEulerAngles() : p->eulerAngles(); },
        [p, local](glm::vec3 e) { local ? p->SetLocalEulerAngles(e) : p->SetEulerAngles(e); }, euler,
        duration);
}

/// Drives a local vector (scale or position) as rest + offset(progress), the rest read at the start.
Tween Offset(Node& n, bool scale, float duration, std::function<glm::vec3(float)> offset) {
    Node* p = &n;
    // Shared by both callbacks: the start callback fills it, then each step adds the offset to it.
    // Reading the rest there and not here lets a delayed tween build on the value the node has
    // once the delay is over.
    auto rest = std::make_shared<glm::vec3>(0);
    Tween t = Service(n).Custom(
        n, duration,
        [p, scale, rest, offset = std::move(offset)](float e) {
            const glm::vec3 v = *rest + offset(e);
            scale ? p->SetLocalScale(v) : p->SetLocalPosition(v);
        },
        [p, scale, rest] { *rest = scale ? p->localScale() : p->localPosition(); });
    // The offset function shapes its own motion over time; a later SetEase by the caller still
    // replaces this.
    t.SetEase(Ease::Linear);
    return t;
}

Tween Punch(Node& n, bool scale, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return Offset(n, scale, duration, [punch, swings, back](float t) {
        float s = std::sin(std::numbers::pi_v<float> * swings * t);
        if (s < 0) s *= back;
        return punch * s * (1 - t);
    });
}

Tween Shake(Node& n, bool scale, float duration, const glm::vec3& strength, int vibrato) {
    // The jumps are drawn now from the cosmetic stream; the shake fades linearly to rest.
    const int jumps = std::max(1, vibrato);
    auto& random = n.world().cosmeticRandom();
    // The first and last entries stay zero, so the shake begins and ends at rest. With 4 jumps,
    // entries 1 to 3 are scaled by 0.75, 0.5 and 0.25; with 1 jump nothing moves.
    std::vector<glm::vec3> offsets(static_cast<std::size_t>(jumps) + 1, glm::vec3(0));
    for (int i = 1; i < jumps; ++i) {
        const float fade = 1 - static_cast<float>(i) / static_cast<float>(jumps);
        for (int a = 0; a < 3; ++a) offsets[i][a] = random.Range(-strength[a], strength[a]) * fade;
    }
    return Offset(n, scale, duration, [offsets = std::move(offsets), jumps](float t) {
        const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps);
        // At t = 1, x equals jumps; the cap keeps i + 1 inside the list and the blend lands on the
        // final zero.
        const int i = std::min(static_cast<int>(x), jumps - 1);
        return glm::mix(offsets[i], offsets[i + 1], x - static_cast<float>(i));
    });
}

Tween Along(Node& n, bool local, std::vector<glm::vec3> points, float duration, const PathOptions& o) {
    Node* p = &n;
    // The curve depends on where the node is at the start, so the start callback builds it and
    // this holder hands it to the step callback.
    auto curve = std::make_shared<std::unique_ptr<PathCurve>>();
    return Service(n).Custom(
        n, duration,
        [p, local, curve, o](float e) {
            const PathCurve& c = **curve;
            const glm::vec3 at = c.At(e);
            local ? p->SetLocalPosition(at) : p->SetPosition(at);
            if (o.lookAhead < 0) return;
            glm::vec3 dir = c.At(e + o.lookAhead) - at;
            // At the end of the path the point ahead is clamped onto `at`, so the direction is
            // taken from a point behind. The floor of 0.01 keeps that point apart from `at` when
            // lookAhead is 0.
            if (glm::length(dir) < 1e-6f) dir = at - c.At(e - std::max(o.lookAhead, 0.01f));
            // No direction either way, as on a path without length: the rotation stays as it is.
            if (glm::length(dir) < 1e-6f) return;
            const glm::quat q = glm::quatLookAtLH(glm::normalize(dir), o.up);
            local ? p->SetLocalRotation(q) : p->SetRotation(q);
        },
        [p, local, curve, points = std::move(points), o]() mutable {
            // The node's own position becomes the first point, so even an empty list gives a
            // usable curve. The points can be moved out because startup runs once per tween.
            points.insert(points.begin(), local ? p->localPosition() : p->position());
            *curve = std::make_unique<PathCurve>(std::move(points), o.type, o.resolution);
        });
}

}  // namespace

Tween Move(Node& n, const glm::vec3& to, float d) {
    return Vec3(
        n, [](const Node& x) { return x.position(); }, [](Node& x, const glm::vec3& v) { x.SetPosition(v); },
        to, d);
}
Tween LocalMove(Node& n, const glm::vec3& to, float d) {
    return Vec3(
        n, [](const Node& x) { return x.localPosition(); },
        [](Node& x, const glm::vec3& v) { x.SetLocalPosition(v); }, to, d);
}
Tween LocalMoveX(Node& n, float to, float d) { return LocalAxis(n, 0, to, d); }
Tween LocalMoveY(Node& n, float to, float d) { return LocalAxis(n, 1, to, d); }
Tween LocalMoveZ(Node& n, float to, float d) { return LocalAxis(n, 2, to, d); }

Tween Rotate(Node& n, const glm::vec3& e, float d, RotateMode m) { return TurnEuler(n, false, e, d, m); }
Tween LocalRotate(Node& n, const glm::vec3& e, float d, RotateMode m) { return TurnEuler(n, true, e, d, m); }
Tween RotateQuaternion(Node& n, const glm::quat& q, float d) { return Turn(n, false, q, d); }
Tween LocalRotateQuaternion(Node& n, const glm::quat& q, float d) { return Turn(n, true, q, d); }

Tween Scale(Node& n, const glm::vec3& to, float d) {
    return Vec3(
        n, [](const Node& x) { return x.localScale(); },
        [](Node& x, const glm::vec3& v) { x.SetLocalScale(v); }, to, d);
}
Tween Scale(Node& n, float to, float d) { return Scale(n, glm::vec3(to), d); }

Tween PunchScale(Node& n, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return Punch(n, true, punch, d, vibrato, elasticity);
}
Tween PunchPosition(Node& n, const glm::vec3& punch, float d, int vibrato, float elasticity) {
    return Punch(n, false, punch, d, vibrato, elasticity);
}
Tween ShakeScale(Node& n, float d, const glm::vec3& strength, int vibrato) {
    return Shake(n, true, d, strength, vibrato);
}
Tween ShakePosition(Node& n, float d, const glm::vec3& strength, int vibrato) {
    return Shake(n, false, d, strength, vibrato);
}

Tween Path(Node& n, std::vector<glm::vec3> points, float d, const PathOptions& o) {
    return Along(n, false, std::move(points), d, o);
}
Tween LocalPath(Node& n, std::vector<glm::vec3> points, float d, const PathOptions& o) {
    return Along(n, true, std::move(points), d, o);
}

}  // namespace eng::tween

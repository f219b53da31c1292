/*
 * Moves a capsule through the solid colliders by trial positions. Move splits the displacement
 * into short steps, and for each one Resolve shifts the target out of whatever it overlaps,
 * reporting what was touched and whether a wall pushed back. A blocked step over walkable ground
 * is tried again as lift, across and settle. The node itself is written once, after the last step,
 * so CapsuleAt takes the position as an argument while scale and rotation come from the node.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {
constexpr int kMaxSteps = 4096;
}  // namespace

shapes::Capsule CharacterController::CapsuleAt(const glm::vec3& nodePosition) const {
    const Node& n = node();
    const glm::vec3 k = glm::abs(n.lossyScale());
    const float r = radius * std::max(k.x, k.z);
    // Half the segment between the cap centres: radius 0.5 and height 2 give 1 - 0.5 = 0.5. A
    // height below two radii gives 0, a sphere.
    const float half = std::max(0.0f, height * k.y / 2 - r);
    const glm::vec3 centre = nodePosition + (n.TransformPoint(center) - n.position());
    return {centre - glm::vec3(0, half, 0), centre + glm::vec3(0, half, 0), r};
}

shapes::Shape CharacterController::WorldShape() const {
    shapes::Shape s;
    s.kind = shapes::Shape::Kind::Capsule;
    s.capsule = CapsuleAt(node().position());
    return s;
}

bool CharacterController::Resolve(glm::vec3& pos, std::uint8_t& flags, bool settle) const {
    const float ground = std::cos(glm::radians(slopeLimit));
    const std::vector<Collider*> others = world().Service<Physics>().Colliders();
    bool wall = false;
    // Leaving one collider can push the capsule into another, so the list is gone through again
    // until a pass pushes nothing, four times at most.
    for (int pass = 0; pass < 4; ++pass) {
        bool pushed = false;
        shapes::Capsule capsule = CapsuleAt(pos);
        for (Collider* o : others) {
            if (o == this || o->isTrigger) continue;
            const shapes::Shape shape = o->WorldShape();
            shapes::Aabb reach = shapes::Bounds({shapes::Shape::Kind::Capsule, capsule, {}});
            // Without this margin the box test would drop colliders that lie within skinWidth but
            // do not overlap.
            reach.min -= glm::vec3(skinWidth);
            reach.max += glm::vec3(skinWidth);
            if (!reach.Overlaps(shapes::Bounds(shape))) continue;
            const auto contact = shapes::Penetration(capsule, shape, skinWidth);
            if (!contact) continue;
            const glm::vec3 n = contact->normal;
            // Settling onto a ledge, anything below holds the capsule up, edges included.
            const bool below = settle ? n.y > 0.05f : n.y >= ground;
            // At slopeLimit 45 ground is about 0.707: a normal with y 0.8 is below, 0.3 a side and
            // -0.9 above.
            const bool side = !below && n.y > -ground;
            flags |= below ? kCollidedBelow : (side ? kCollidedSides : kCollidedAbove);
            // A gap inside the skin counts as touching but moves nothing. For real overlap on
            // ground, depth 0.08 with n.y 0.8 lifts by 0.1, which is 0.08 along the normal.
            if (contact->depth <= 0) continue;
            // Walkable ground lifts the capsule straight up, so that slopes and ledge edges cost no headway.
            if (below)
                pos.y += contact->depth / n.y;
            else
                pos += n * contact->depth;
            // The colliders still to come in this pass must be tested against the shifted capsule.
            capsule = CapsuleAt(pos);
            pushed = true;
            wall = wall || side;
        }
        if (!pushed) break;
    }
    return wall;
}

std::uint8_t CharacterController::Move(const glm::vec3& delta) {
    if (!isActiveAndEnabled()) return kCollidedNone;
    glm::vec3 pos = node().position();
    // Small steps, so that no move passes through a collider thinner than the capsule.
    // A move longer than kMaxSteps of them is cut short rather than let through.
    const float stepLength = std::max(CapsuleAt(pos).radius * 0.5f, 0.01f);
    const float length = glm::length(delta);
    // A zero delta still runs one step, so the flags are refreshed and overlaps resolved while
    // standing still.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, kMaxSteps);
    const glm::vec3 d =
        length > steps * stepLength ? delta * (stepLength / length) : delta / static_cast<float>(steps);
    const glm::vec3 lift(0, stepOffset, 0);
    const bool horizontal = glm::length(glm::vec2(d.x, d.z)) > 1e-6f;
    std::uint8_t flags = kCollidedNone;
    for (int i = 0; i < steps; ++i) {
        glm::vec3 target = pos + d;
        std::uint8_t f = kCollidedNone;
        const bool blocked = Resolve(target, f);
        if (blocked && stepOffset > 0 && horizontal && (f & kCollidedBelow)) {
            // A ledge no higher than stepOffset: lift, go across, settle on it.
            glm::vec3 up = pos + lift;
            std::uint8_t fu = kCollidedNone;
            Resolve(up, fu);
            glm::vec3 across = up + d;
            std::uint8_t fa = kCollidedNone;
            if (!(fu & kCollidedAbove) && !Resolve(across, fa)) {
                glm::vec3 down = across - lift;
                std::uint8_t fd = kCollidedNone;
                Resolve(down, fd, true);
                // The climb counts only if the capsule found support and rose no more than
                // stepOffset; otherwise the blocked target from the plain step stands.
                if ((fd & kCollidedBelow) && down.y <= pos.y + stepOffset + 1e-4f) {
                    target = down;
                    f = fd;
                }
            }
        }
        flags |= f;
        pos = target;
    }
    node().SetPosition(pos);
    flags_ = flags;
    return flags;
}

}  // namespace eng

/*
 * Lets each hair bone follow a simulated point at its tip. AddChain records every bone's current
 * local rotation as its rest and the offset to the next bone as its tip, so call it while the
 * bones stand in their rest pose. LateUpdate then works through each chain root first, because a
 * bone's world position depends on the turn its parent has just been given. Between frames a link
 * keeps its point's present and previous world positions.
 */
#include "art/figure/HairSway.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace art {

void HairSway::AddChain(const std::vector<eng::Node*>& bones, glm::vec3 tip) {
    std::vector<Link> chain;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i]) return;
        Link l;
        l.bone = eng::Ref<eng::Node>(bones[i]);
        l.rest = bones[i]->localRotation();
        l.tip = i + 1 < bones.size() ? bones[i + 1]->localPosition() : tip;
        chain.push_back(l);
    }
    chains_.push_back(std::move(chain));
}

void HairSway::LateUpdate() {
    const float dt = world().clock().deltaTime();
    if (dt <= 0) return;
    const float frames = dt * 60.0f;
    // Rescales the share per sixtieth to this frame's length: with stiffness 0.16 and dt 1/30,
    // frames is 2 and pull is 1 - 0.84 * 0.84, about 0.29.
    const float pull = 1 - std::pow(1 - stiffness, frames);
    const float keep = std::pow(damping, frames);
    const float t = static_cast<float>(world().clock().time());
    for (auto& chain : chains_)
        for (std::size_t i = 0; i < chain.size(); ++i) {
            Link& l = chain[i];
            eng::Node* bone = l.bone.Get();
            if (!bone) continue;
            // Back to rest before measuring; otherwise the target would include last frame's turn
            // and the bend would build up.
            bone->SetLocalRotation(l.rest);
            const glm::vec3 origin = bone->position();
            const glm::vec3 target = bone->TransformPoint(l.tip);
            if (!l.started) {
                l.pos = l.prev = target;
                l.started = true;
                continue;
            }
            const glm::vec3 velocity = (l.pos - l.prev) * keep;
            l.prev = l.pos;
            const float phase = static_cast<float>(i) * 0.7f;
            const glm::vec3 wind(std::sin(t * 1.3f + phase) * breeze, 0,
                                 std::sin(t * 0.9f + phase) * breeze * 0.5f);
            l.pos += velocity;
            l.pos = glm::mix(l.pos, target + wind, pull);
            // Keep the bone's length.
            const float length = glm::distance(origin, target);
            glm::vec3 d1 = l.pos - origin;
            if (glm::length(d1) < 1e-6f || length < 1e-6f) continue;
            d1 = glm::normalize(d1);
            l.pos = origin + d1 * length;
            const glm::vec3 d0 = glm::normalize(target - origin);
            const float cosA = glm::clamp(glm::dot(d0, d1), -1.0f, 1.0f);
            float angle = std::acos(cosA);
            if (angle < 1e-4f) continue;
            glm::vec3 axis = glm::cross(d0, d1);
            if (glm::length(axis) < 1e-6f) continue;
            axis = glm::normalize(axis);
            angle = std::min(angle, glm::radians(maxAngle));
            const glm::quat turn = glm::angleAxis(angle, axis);
            const glm::quat world = bone->rotation();
            const glm::quat parent = bone->parent() ? bone->parent()->rotation() : glm::quat(1, 0, 0, 0);
            // The turn is in world space, so it goes in front of the world rotation, and the
            // parent's rotation is then taken off.
            bone->SetLocalRotation(glm::inverse(parent) * turn * world);
        }
}

}  // namespace art

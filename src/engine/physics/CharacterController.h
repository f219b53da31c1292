#pragma once
// CharacterController: an upright capsule moved by code. Move slides it along solid (non-trigger)
// colliders and climbs ledges up to stepOffset high; it takes part in trigger contacts like any collider,
// from the next fixed step. The capsule stands on the world up axis whatever its node's rotation.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace eng {

/// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : std::uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4
};

class CharacterController : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;  // caps included
    float stepOffset = 0.3f;
    float slopeLimit = 45;    // degrees: steeper ground counts as a wall
    float skinWidth = 0.01f;  // contacts this close count as touching

    /// Moves the node by `delta` (world units) now, stopping at and sliding along solid colliders.
    /// Does nothing while the controller is disabled or its node is off.
    std::uint8_t Move(const glm::vec3& delta);
    /// The last Move ended standing on something.
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    std::uint8_t collisionFlags() const { return flags_; }

    shapes::Shape WorldShape() const override;

  private:
    shapes::Capsule CapsuleAt(const glm::vec3& nodePosition) const;
    /// Pushes a capsule placed at `pos` out of the solid colliders; adds what it touched to `flags`.
    /// Returns true when a wall pushed it back. With `settle` everything beneath lifts it, edges too.
    bool Resolve(glm::vec3& pos, std::uint8_t& flags, bool settle = false) const;

    std::uint8_t flags_ = kCollidedNone;
};

}  // namespace eng

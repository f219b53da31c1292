#pragma once
// Colliders: shapes on nodes that physics tests for trigger contacts, character movement and ray casts.
// A collider takes its node's world pose and scale and its node's layer. It takes part while it is
// enabled and its node is active; switching it off, or its node, or destroying it ends its contacts at
// once (each side hears OnTriggerExit).
//
// Contacts: at each fixed step, every trigger that overlaps another collider (trigger or solid) makes a
// contact; when it begins, every component of both nodes hears OnTriggerEnter(the other collider), and
// OnTriggerExit when it ends. Components of a node that is off or being destroyed hear nothing.
// Fixed steps stop at time scale 0, so no contact begins or ends by overlap then.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"

namespace eng {

class Physics;

class Collider : public Component {
  public:
    /// The shape's centre in the node's local space.
    glm::vec3 center{0};
    bool isTrigger = false;

    int layer() const;
    /// The shape in world space, as physics sees it now.
    virtual shapes::Shape WorldShape() const = 0;
    shapes::Aabb bounds() const { return shapes::Bounds(WorldShape()); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics;
    bool registered_ = false;
};

/// A box of `size` (local units) about `center`, turning with its node.
class BoxCollider : public Collider {
  public:
    glm::vec3 size{1};
    shapes::Shape WorldShape() const override;
};

/// A sphere; its radius scales with the node's largest scale axis.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    shapes::Shape WorldShape() const override;
};

/// A capsule along the node's local x (0), y (1) or z (2) axis. `height` counts both caps.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    shapes::Shape WorldShape() const override;
};

}  // namespace eng

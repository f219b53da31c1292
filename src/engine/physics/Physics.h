#pragma once
// Physics: the world service that keeps the colliders, computes trigger contacts at each fixed step and
// answers ray casts. Reach it as world.Service<Physics>(). Contacts and their callbacks are described in
// Collider.h.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace eng {

class World;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
};

class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(World& world);
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// The nearest collider the ray enters within `maxDistance`, among those whose node's layer is in
    /// `layerMask` (bit n: layer n). Triggers count only with `hitTriggers`. A collider the ray starts
    /// inside is not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
    /// Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;

    /// The colliders taking part now, in the order they joined.
    std::vector<Collider*> Colliders() const;
    /// Contacts that have begun and not ended.
    std::size_t contactCount() const;

    /// One fixed step of trigger contacts; the world runs it after each fixed update.
    void Step();

  private:
    friend class Collider;
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Contact {
        Ref<Collider> a, b;
        bool entered = false;  // its enter has been sent, so it owes an exit
    };

    void Add(Collider& c);
    void Remove(Collider& c);
    static PairKey Key(const Collider& a, const Collider& b);
    /// Calls OnTriggerEnter or OnTriggerExit on the listening components of `at`'s node.
    static void Tell(Collider& at, Collider& other, bool enter);

    World& world_;
    std::vector<Ref<Collider>> colliders_;
    std::map<PairKey, Contact> contacts_;
};

}  // namespace eng

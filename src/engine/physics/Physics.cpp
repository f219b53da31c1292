/*
 * Keeps the registered colliders and a table of trigger contacts, and answers ray casts over them.
 * Each fixed step, Step finds the touching pairs, brings the table in line with them and only then
 * sends exits, followed by enters. Callbacks may disable or destroy colliders, which comes back in
 * through Remove, so colliders are held as Ref and checked again around each call. The entered
 * flag of a contact records whether an exit is owed.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

Physics::Physics(World& world) : world_(world) {
    world_.AddHook(Phase::FixedStep, [this] { Step(); });
}

void Physics::Add(Collider& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders_.emplace_back(&c);
}

Physics::PairKey Physics::Key(const Collider& a, const Collider& b) {
    auto id = [](const Collider& c) {
        const Handle h = c.handle();
        // Index 3 with generation 1 becomes (3 << 32) | 1, so handles that share an index but
        // differ in generation get different ids.
        return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
    };
    // Sorting the two ids gives a pair the same key in either order. The result must be copied
    // into PairKey here, since minmax returns references to the temporary ids.
    return std::minmax(id(a), id(b));
}

void Physics::Tell(Collider& at, Collider& other, bool enter) {
    const Ref<Collider> atRef(at), otherRef(other);
    // A snapshot, because a callback may add or destroy components while the loop runs.
    std::vector<Ref<Component>> listeners;
    for (auto& c : at.node().components()) listeners.emplace_back(c.get());
    for (auto& r : listeners) {
        if (!atRef || !otherRef) return;  // a callback destroyed one side
        Component* c = r.Get();
        if (!c || !c->awoken_ || c->destroying_ || !c->node().activeInHierarchy()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

void Physics::Remove(Collider& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    // Also drops entries whose collider no longer exists.
    std::erase_if(colliders_, [&c](const Ref<Collider>& r) { return r.Get() == &c || !r; });
    // Its contacts end now, while both sides still exist.
    std::vector<Ref<Collider>> owed;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& k = it->second;
        if (k.a.Get() != &c && k.b.Get() != &c) {
            ++it;
            continue;
        }
        // A contact whose enter was never sent ends silently. Erasing each contact before any
        // callback runs keeps its exit from being sent twice.
        if (k.entered) owed.push_back(k.a.Get() == &c ? k.b : k.a);
        it = contacts_.erase(it);
    }
    const Ref<Collider> self(c);
    for (auto& other : owed) {
        // The previous callback may have destroyed the collider being removed.
        if (!self) return;
        if (Collider* o = other.Get()) {
            Tell(*o, c, false);
            if (self && other) Tell(c, *o, false);
        }
    }
}

std::vector<Collider*> Physics::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (auto& r : colliders_)
        if (Collider* c = r.Get(); c && c->registered_) out.push_back(c);
    return out;
}

std::size_t Physics::contactCount() const {
    return static_cast<std::size_t>(
        std::count_if(contacts_.begin(), contacts_.end(), [](const auto& kv) { return kv.second.entered; }));
}

void Physics::Step() {
    const std::vector<Collider*> live = Colliders();
    std::vector<shapes::Shape> shape;
    std::vector<shapes::Aabb> box;
    for (Collider* c : live) {
        shape.push_back(c->WorldShape());
        box.push_back(shapes::Bounds(shape.back()));
    }
    std::map<PairKey, std::pair<std::size_t, std::size_t>> touching;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            // Two solid colliders never make a contact.
            if (!live[i]->isTrigger && !live[j]->isTrigger) continue;
            // The cheap box test goes first and spares most distant pairs the exact one.
            if (!box[i].Overlaps(box[j]) || !shapes::Overlap(shape[i], shape[j])) continue;
            touching.emplace(Key(*live[i], *live[j]), std::pair{i, j});
        }

    // Settle the contact table first, then call out: a callback may switch colliders off, which ends
    // their contacts through Remove.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (touching.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.entered) exits.emplace_back(it->second.a, it->second.b);
        it = contacts_.erase(it);
    }
    std::vector<PairKey> enters;
    for (auto& [key, ij] : touching)
        if (!contacts_.count(key)) {
            // Entered stays false until the callbacks are about to go out, so a collider switched
            // off by an earlier callback takes this contact with it and no exit is sent.
            contacts_.emplace(key,
                              Contact{Ref<Collider>(live[ij.first]), Ref<Collider>(live[ij.second]), false});
            enters.push_back(key);
        }

    auto tellBoth = [](const Ref<Collider>& a, const Ref<Collider>& b, bool enter) {
        if (Collider* x = a.Get(); x && b) Tell(*x, *b.Get(), enter);
        if (Collider* y = b.Get(); y && a) Tell(*y, *a.Get(), enter);
    };
    for (auto& [a, b] : exits) tellBoth(a, b, false);
    for (const PairKey& key : enters) {
        auto it = contacts_.find(key);
        if (it == contacts_.end() || !it->second.a || !it->second.b) continue;  // ended by a callback
        // Set before the calls, so that a Remove from inside OnTriggerEnter sends the matching
        // exit.
        it->second.entered = true;
        // A copy, because a callback can erase the table entry that the iterator points to.
        const Contact k = it->second;
        tellBoth(k.a, k.b, true);
    }
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            bool hitTriggers) const {
    std::vector<RaycastHit> hits;
    Ray r = ray;
    const float length = glm::length(r.direction);
    // A direction of no length cannot be normalised and hits nothing.
    if (length < 1e-9f) return hits;
    // With a unit direction, hit distances and maxDistance are in world units whatever length the
    // caller passed.
    r.direction /= length;
    for (Collider* c : Colliders()) {
        if (c->isTrigger && !hitTriggers) continue;
        const int layer = c->layer();
        // The range check comes before the shift, which is undefined for a negative count or one
        // of 32 and more.
        if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
        if (auto h = shapes::RayCast(r, c->WorldShape(), maxDistance))
            hits.push_back({Ref<Collider>(c), r.At(h->distance), h->normal, h->distance});
    }
    // Stable, so hits at equal distance keep the order in which their colliders joined.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                           bool hitTriggers) const {
    auto hits = RaycastAll(ray, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace eng

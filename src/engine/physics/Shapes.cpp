/*
 * Answers overlap, penetration and ray queries for capsules and oriented boxes. Capsule tests
 * reduce to the closest points between a segment and the other shape, compared with the radius;
 * two boxes are tested by separating axes. Overlap, Penetration and RayCast pick the routine by
 * shape kind. The ray routines need a unit direction and box axes must be orthonormal, neither of
 * which is checked here.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::shapes {
namespace {

constexpr float kTiny = 1e-8f;

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A point-like segment, as spheres have, would otherwise divide by almost zero.
    if (len2 < kTiny) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

/// The closest points of two segments (p1-q1 and p2-q2).
void ClosestBetweenSegments(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                            const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a < kTiny && e < kTiny) {
        // both points
    } else if (a < kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e < kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves its range it is pinned to that end and s is solved again for the end
            // point. Segment (0,0,0)-(4,0,0) against (1,1,0)-(1,3,0) gives s 0.25 and t -0.5; t
            // becomes 0, s stays 4/16 = 0.25, and the points are (1,0,0) and (1,1,0).
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// The transpose is the inverse only because the axes are orthonormal.
glm::vec3 ToLocal(const Box& b, const glm::vec3& p) { return glm::transpose(b.axes) * (p - b.center); }

glm::vec3 ClosestInBox(const Box& b, const glm::vec3& p) {
    // A point inside the box is not changed by the clamp and comes back as itself, up to rounding,
    // which callers see as distance near 0.
    const glm::vec3 local = glm::clamp(ToLocal(b, p), -b.half, b.half);
    return b.center + b.axes * local;
}

/// The point of segment a-b nearest to the box. The distance to a convex set is convex along a segment,
/// so a ternary search finds it.
glm::vec3 SegmentPointNearestBox(const Capsule& c, const Box& b) {
    auto dist = [&](float t) {
        const glm::vec3 p = glm::mix(c.a, c.b, t);
        return glm::distance(p, ClosestInBox(b, p));
    };
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the interval, so about 35 rounds reach 1e-6 and 40 is a
    // backstop.
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (dist(m1) <= dist(m2))
            hi = m2;
        else
            lo = m1;
    }
    return glm::mix(c.a, c.b, (lo + hi) / 2);
}

bool BoxesOverlap(const Box& a, const Box& b) {
    // Separating axes: the three faces of each box and the nine edge cross products.
    glm::vec3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = a.axes[i];
    for (int i = 0; i < 3; ++i) axes[n++] = b.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axes[n++] = glm::cross(a.axes[i], b.axes[j]);
    const glm::vec3 d = b.center - a.center;
    for (const glm::vec3& axis : axes) {
        // The cross product of parallel edges is nearly zero and separates nothing; the face axes
        // cover that case.
        if (glm::dot(axis, axis) < 1e-10f) continue;  // parallel edges
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        // The axis need not be unit length, since both sides scale with it. Boxes that just touch
        // count as overlapping.
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

std::optional<float> RaySphere(const Ray& ray, const glm::vec3& center, float r) {
    const glm::vec3 m = ray.origin - center;
    const float b = glm::dot(m, ray.direction), c = glm::dot(m, m) - r * r;
    // The origin is outside and the ray points away from the centre.
    if (c > 0 && b > 0) return std::nullopt;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    // The nearer root of t*t + 2*b*t + c = 0. From (0,0,-5) along +z at a unit sphere around the
    // origin, b is -5, c is 24, disc is 1 and t is 4. From inside the sphere this root is
    // negative, hence no hit.
    const float t = -b - std::sqrt(disc);
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<RayHit> RayCapsule(const Ray& ray, const Capsule& c) {
    if (glm::distance(ray.origin, ClosestOnSegment(ray.origin, c.a, c.b)) <= c.radius) return std::nullopt;
    std::optional<RayHit> best;
    auto offer = [&](float t, const glm::vec3& normal) {
        if (!best || t < best->distance) best = RayHit{t, glm::normalize(normal)};
    };
    // The whole end spheres are tested, though half of each may lie inside the capsule. A ray
    // starting outside crosses the true surface before it reaches such a hidden part, so the
    // smallest t is still right.
    for (const glm::vec3& end : {c.a, c.b})
        if (auto t = RaySphere(ray, end, c.radius)) offer(*t, ray.At(*t) - end);
    const glm::vec3 ab = c.b - c.a;
    const float length = glm::length(ab);
    if (length > 1e-6f) {
        const glm::vec3 u = ab / length;
        const glm::vec3 oc = ray.origin - c.a;
        // Removing the parts along the axis turns the side wall into a circle test in the plane
        // across it.
        const glm::vec3 dPerp = ray.direction - glm::dot(ray.direction, u) * u;
        const glm::vec3 ocPerp = oc - glm::dot(oc, u) * u;
        const float A = glm::dot(dPerp, dPerp), B = 2 * glm::dot(dPerp, ocPerp),
                    C = glm::dot(ocPerp, ocPerp) - c.radius * c.radius;
        const float disc = B * B - 4 * A * C;
        // A ray parallel to the axis has A near 0 and can only enter through an end sphere.
        if (A > 1e-10f && disc >= 0) {
            const float t = (-B - std::sqrt(disc)) / (2 * A);
            // The circle test belongs to an endless cylinder, so only hits between the two segment
            // ends count.
            const float along = glm::dot(oc + ray.direction * t, u);
            if (t >= 0 && along >= 0 && along <= length) offer(t, ocPerp + dPerp * t);
        }
    }
    return best;
}

std::optional<RayHit> RayBox(const Ray& ray, const Box& b) {
    const glm::vec3 o = ToLocal(b, ray.origin);
    const glm::vec3 d = glm::transpose(b.axes) * ray.direction;
    // The ray is inside the box where its intervals between the three pairs of faces overlap: tMin
    // is the latest entry and tMax the earliest exit. With half extent 1, origin x -3 and
    // direction +x, the x interval is 2 to 4 and the hit normal is -x.
    float tMin = -std::numeric_limits<float>::infinity(), tMax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            // Running parallel to these faces, the ray misses unless it already lies between them.
            if (o[i] < -b.half[i] || o[i] > b.half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-b.half[i] - o[i]) / d[i], t2 = (b.half[i] - o[i]) / d[i];
        float s = -1;  // entering through the face on the negative side
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    if (axis < 0 || tMin < 0) return std::nullopt;  // starts inside, or the box is behind
    return RayHit{tMin, b.axes[axis] * sign};
}

std::optional<Contact> CapsuleCapsule(const Capsule& c, const Capsule& o, float reach) {
    glm::vec3 p, q;
    ClosestBetweenSegments(c.a, c.b, o.a, o.b, p, q);
    const glm::vec3 d = p - q;
    const float dist = glm::length(d);
    // Radii of 0.5 each with the segments 0.8 apart give depth 0.2; at 1.1 apart the depth is
    // -0.1, a gap.
    const float depth = c.radius + o.radius - dist;
    if (depth < -reach) return std::nullopt;
    // Centred segments give no direction: push along any horizontal axis, sideways being the usual case.
    const glm::vec3 n = dist > 1e-6f ? d / dist : glm::vec3(1, 0, 0);
    return Contact{n, depth};
}

std::optional<Contact> CapsuleBox(const Capsule& c, const Box& b, float reach) {
    const glm::vec3 p = SegmentPointNearestBox(c, b);
    const glm::vec3 q = ClosestInBox(b, p);
    const float dist = glm::distance(p, q);
    if (dist > 1e-6f) {
        const float depth = c.radius - dist;
        if (depth < -reach) return std::nullopt;
        return Contact{(p - q) / dist, depth};
    }
    // The segment reaches inside: leave through the nearest face.
    const glm::vec3 local = ToLocal(b, p);
    int axis = 0;
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // Distance from the point to the nearer face on this axis.
        const float e = b.half[i] - std::abs(local[i]);
        if (e < exit) {
            exit = e;
            axis = i;
        }
    }
    const float sign = local[axis] < 0 ? -1.0f : 1.0f;
    // The segment point must reach the face and then go a radius beyond: half extent 1, local x
    // 0.7 and radius 0.5 give 0.3 + 0.5 = 0.8.
    return Contact{b.axes[axis] * sign, exit + c.radius};
}

}  // namespace

Aabb Bounds(const Shape& s) {
    if (s.kind == Shape::Kind::Capsule) {
        const glm::vec3 r(s.capsule.radius);
        return {glm::min(s.capsule.a, s.capsule.b) - r, glm::max(s.capsule.a, s.capsule.b) + r};
    }
    glm::vec3 extent(0);
    // Each axis adds the size of its world components. A box with half extents 1 turned 45 degrees
    // about y reaches 0.707 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(s.box.axes[i]) * s.box.half[i];
    return {s.box.center - extent, s.box.center + extent};
}

bool Overlap(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxesOverlap(a.box, b.box);
    if (a.kind == K::Capsule) {
        auto c =
            b.kind == K::Capsule ? CapsuleCapsule(a.capsule, b.capsule, 0) : CapsuleBox(a.capsule, b.box, 0);
        return c && c->depth >= 0;
    }
    // Here a is a box and b a capsule, so the swapped call takes the capsule branch and goes no
    // deeper.
    return Overlap(b, a);
}

std::optional<Contact> Penetration(const Capsule& c, const Shape& s, float reach) {
    return s.kind == Shape::Kind::Capsule ? CapsuleCapsule(c, s.capsule, reach) : CapsuleBox(c, s.box, reach);
}

std::optional<RayHit> RayCast(const Ray& ray, const Shape& s, float maxDistance) {
    auto hit = s.kind == Shape::Kind::Capsule ? RayCapsule(ray, s.capsule) : RayBox(ray, s.box);
    // The routines above search without a limit, so the range is applied to the nearest hit.
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

}  // namespace eng::shapes

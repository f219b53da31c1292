/*
 * Simulates the particles of one effect layer on the CPU and rebuilds them as a single mesh of
 * quads for each draw. Update starts a pending system and then hands the frame's time to Simulate,
 * which ages and moves particles, drops the expired ones and only then emits new ones. Submit
 * reads the same particle list, leaves it unchanged and queues one draw item. Two flags steer
 * this: emitting_ lets Simulate create particles, while playing_ also covers the time a finished
 * run still has particles alive.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

float Pick(Random& r, const FloatRange& range) { return r.Range(range.min, range.max); }

// Interpolates linearly between neighbouring keys and holds the end values outside them. Keys must
// be in time order. With keys (0, 1) and (1, 0), t = 0.25 gives 0.75. Two keys at the same time
// make a jump: the earlier value applies up to that time, the later one just after it.
template <class T>
T Evaluate(const std::vector<std::pair<float, T>>& keys, float t, T none) {
    if (keys.empty()) return none;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            return span <= 0 ? v1 : glm::mix(v0, v1, (t - t0) / span);
        }
    return keys.back().second;
}

/// A random unit vector within `angle` radians of +y.
glm::vec3 InCone(Random& r, float angle) {
    // Drawing the height evenly, not the angle, spreads directions evenly over the cap, because
    // equal slices of height on a sphere have equal area. An angle of 180 degrees gives the whole
    // sphere.
    const float cosMax = std::cos(angle);
    const float z = r.Range(cosMax, 1.0f);
    const float phi = r.Range(0.0f, glm::two_pi<float>());
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    return {s * std::cos(phi), z, s * std::sin(phi)};
}

/// A distance from the centre: `filled` (a uniform draw spread over the whole disc or ball) pushed out
/// towards the rim so that only the outer `thickness` of the radius is used.
float FromRim(float radius, float thickness, float filled) {
    // With radius 2 and thickness 0.25, a draw of 0 gives 1.5, 0.6 gives 1.8 and 1 gives 2.
    // Thickness 0 always gives the rim.
    return radius * (1 - std::clamp(thickness, 0.0f, 1.0f) * (1 - filled));
}

glm::vec3 OnSphere(Random& r) {
    const float z = r.Range(-1.0f, 1.0f);
    const float phi = r.Range(0.0f, glm::two_pi<float>());
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    return {s * std::cos(phi), z, s * std::sin(phi)};
}

}  // namespace

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>()), material_(std::make_shared<Material>()) {
    mesh_->name = "particles";
    mesh_->submeshes.resize(1);
    material_->shading = Material::Shading::Unlit;
    material_->doubleSided = true;
}

void ParticleSystem::Awake() {
    // Each layer of an effect decides for itself, and starts at its first update: a copy is often placed
    // only after it wakes, and what it emits at once belongs where it is put.
    startPending_ = playOnAwake;
}

void ParticleSystem::Update() {
    // PlaySelf clears startPending_, so this happens once per wake. An explicit Play or Stop
    // before the first update also clears it and so replaces the automatic start.
    if (startPending_) PlaySelf();
    const Clock& c = world().clock();
    Simulate(useUnscaledTime ? c.unscaledDeltaTime() : c.deltaTime());
}

// The search begins at the child nodes, so this system is not in its own list, and Play and Stop
// handle it separately.
std::vector<ParticleSystem*> ParticleSystem::Children() {
    std::vector<ParticleSystem*> all;
    for (const auto& child : node().children())
        for (ParticleSystem* ps : child->GetAllInChildren<ParticleSystem>()) all.push_back(ps);
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren)
        for (ParticleSystem* ps : Children()) ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    startPending_ = false;
    // Playing a system that is already emitting does not restart its cycle. After Stop it does
    // restart, and particles still alive stay.
    if (emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 go off at once.
    for (const Burst& b : bursts)
        if (b.time <= 0) Emit(b.count);
    // Runs after the flags and clocks are set, since Simulate emits only while emitting_ is true.
    // A longest lifetime of 1 s takes about 30 steps, all within this call.
    if (prewarm && looping) {
        constexpr float kStep = 1.0f / 30;
        for (float t = 0; t < startLifetime.max; t += kStep) Simulate(kStep);
    }
}

// playing_ turns false at once, even when live particles remain; Simulate still moves them,
// because it does so before it looks at emitting_.
void ParticleSystem::Stop(bool clear, bool withChildren) {
    playing_ = emitting_ = startPending_ = false;
    if (clear) Clear();
    if (withChildren)
        for (ParticleSystem* ps : Children()) ps->Stop(clear, false);
}

void ParticleSystem::Clear() { particles_.clear(); }

// Particles beyond maxParticles are dropped, not postponed: with 390 alive and a limit of 400, a
// count of 20 adds 10.
void ParticleSystem::Emit(int count) {
    Random& r = world().cosmeticRandom();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne(r);
}

void ParticleSystem::EmitOne(Random& r) {
    glm::vec3 pos(0), dir(0, 1, 0);
    switch (shape) {
        case Shape::Cone: {
            const float a = r.Range(0.0f, glm::two_pi<float>());
            // The square root evens out the disc: a quarter of the draws fall within half the
            // radius, which holds a quarter of the area. The sphere uses the cube root for the
            // same reason, as volume grows with the cube.
            const float d = FromRim(radius, radiusThickness, std::sqrt(r.Value()));
            pos = {d * std::cos(a), 0, d * std::sin(a)};
            dir = InCone(r, glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
            break;
        }
        case Shape::Sphere:
            dir = OnSphere(r);
            pos = dir * FromRim(radius, radiusThickness, std::cbrt(r.Value()));
            break;
        case Shape::Box:
            pos = (glm::vec3(r.Value(), r.Value(), r.Value()) - 0.5f) * boxSize;
            break;
        case Shape::Circle: {
            const float a = r.Range(0.0f, glm::two_pi<float>());
            const float d = FromRim(radius, radiusThickness, std::sqrt(r.Value()));
            const glm::vec3 out(std::cos(a), 0, std::sin(a));
            const float tilt = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
            pos = out * d;
            // The two parts are perpendicular, so the direction keeps unit length. At 25 degrees
            // it is about 0.42 outwards and 0.91 up.
            dir = out * std::sin(tilt) + glm::vec3(0, std::cos(tilt), 0);
            break;
        }
    }
    Particle p;
    const float speed = Pick(r, startSpeed);
    p.position = pos;
    p.velocity = dir * speed;
    if (simulationSpace == Space::World) {
        const glm::mat4& m = node().localToWorld();
        p.position = glm::vec3(m * glm::vec4(pos, 1));
        // The position takes the node's full transform, but the velocity takes only its rotation,
        // so a scaled node does not change the speed in world space.
        p.velocity = glm::normalize(node().rotation() * dir) * speed;
    }
    p.color = glm::mix(startColor, startColor2, r.Value());
    p.age = 0;
    // The floor keeps Submit from dividing age by a zero lifetime.
    p.lifetime = std::max(Pick(r, startLifetime), 1e-3f);
    p.size = Pick(r, startSize);
    p.rotation = glm::radians(Pick(r, startRotation));
    p.spin = glm::radians(Pick(r, rotationSpeed));
    p.tile = tiles.empty() ? 0 : r.Pick(tiles);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is there.
    glm::vec3 g(0, -9.81f * gravity, 0);
    // Local velocities are later rotated and scaled by the node, so the world's pull is converted
    // the opposite way. At scale 2, 9.81 becomes 4.905 here and shows as 9.81 again. The lower
    // limit avoids dividing by a zero scale.
    if (simulationSpace == Space::Local) {
        const glm::vec3 scale = glm::max(glm::abs(node().lossyScale()), glm::vec3(1e-6f));
        g = glm::inverse(node().rotation()) * g / scale;
    }
    // Without the limit at 0, a large drag or a long step would reverse the velocity: drag 3 over
    // 0.5 s would give -0.5.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    // The swirl turns positions and velocities round the up axis through the node's origin: in local
    // space that is the origin itself, in world space where the node is now.
    const glm::quat turn = glm::angleAxis(glm::radians(orbit * dt), glm::vec3(0, 1, 0));
    const bool swirl = orbit != 0;
    const glm::vec3 axisAt = simulationSpace == Space::Local ? glm::vec3(0) : node().position();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        if (swirl) {
            p.position = axisAt + turn * (p.position - axisAt);
            p.velocity = turn * p.velocity;
        }
        p.rotation += p.spin * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free for this
    // step's new ones.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (!emitting_) {
        if (playing_ && particles_.empty()) playing_ = false;
        return;
    }
    // Emission over this step, cycle by cycle.
    float left = dt;
    // The minimum length lets each pass use up some time; with a cycle of 0 a looping system would
    // never leave the loop below.
    const float cycle = std::max(duration, 1e-3f);
    while (left > 0 && emitting_) {
        // A step that crosses the cycle's end is split there. With a cycle of 1 s, time_ at 0.9
        // and dt 0.3, the passes cover 0.1 s and then 0.2 s of the next cycle.
        const float step = std::min(left, cycle - time_);
        const float from = time_, to = time_ + step;
        // The fraction of a particle is carried over, so low rates work at short steps: 10 a
        // second over 0.016 s adds 0.16, and the seventh step emits one and keeps 0.12.
        emitDebt_ += rateOverTime * step;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        // The start is excluded and the end included, so a burst on the border of two steps goes
        // off once. Bursts at time 0 are therefore fired separately, in PlaySelf and at each wrap
        // below.
        for (const Burst& b : bursts)
            if (b.time > from && b.time <= to) Emit(b.count);
        time_ = to;
        left -= step;
        if (time_ >= cycle) {
            if (looping) {
                time_ = 0;
                for (const Burst& b : bursts)
                    if (b.time <= 0) Emit(b.count);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty()) return;
    const glm::mat4& toWorld = node().localToWorld();
    const bool local = simulationSpace == Space::Local;
    // Sprites have a single size, so only the x scale counts, even on an unevenly scaled node.
    const float scale = local ? std::abs(node().lossyScale().x) : 1.0f;
    const glm::quat turn = local ? node().rotation() : glm::quat(1, 0, 0, 0);
    struct Quad {
        glm::vec3 centre, velocity;
        float size, rotation, depth;
        glm::vec4 color;
        int tile;
    };
    std::vector<Quad> quads;
    quads.reserve(particles_.size());
    Bounds bounds;
    for (const Particle& p : particles_) {
        // Simulate has removed whatever reached its lifetime, so t stays below 1.
        const float t = p.age / p.lifetime;
        const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        const float s = p.size * scale * Evaluate(sizeOverLife, t, 1.0f);
        const glm::vec4 col = p.color * Evaluate(colorOverLife, t, glm::vec4(1));
        const glm::vec3 v = local ? turn * p.velocity * scale : p.velocity;
        quads.push_back(
            {c, v, s, p.rotation, glm::dot(c - list.view.position, list.view.forward), col, p.tile});
        bounds.Add(c);
    }
    // Alpha blending depends on drawing order, so the farthest quads come first. Other modes keep
    // the particles' order.
    if (blend == Material::Blend::Alpha)
        std::sort(quads.begin(), quads.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });

    Mesh& m = *mesh_;
    m.Clear();
    auto& tris = m.submeshes[0];
    const glm::vec3 right = list.view.right, up = list.view.up;
    const glm::ivec2 grid = glm::max(textureTiles, glm::ivec2(1));
    const glm::vec2 cell = 1.0f / glm::vec2(grid);
    for (const Quad& q : quads) {
        // Half the sprite along its two sides, and which way it faces.
        glm::vec3 rx, ry, n = -list.view.forward;
        // Half the size, because the corners lie one half-side either way from the centre.
        // Velocity facing ignores this rotation.
        const float cs = std::cos(q.rotation) * q.size * 0.5f, sn = std::sin(q.rotation) * q.size * 0.5f;
        switch (facing) {
            case Facing::Camera:
                rx = right * cs + up * sn;
                ry = -right * sn + up * cs;
                break;
            case Facing::Flat:
                rx = glm::vec3(cs, 0, sn);
                ry = glm::vec3(sn, 0, -cs);
                n = {0, 1, 0};
                break;
            case Facing::Velocity: {
                // Along the velocity as the camera sees it; a resting particle keeps the screen's up.
                const glm::vec2 along(glm::dot(q.velocity, right), glm::dot(q.velocity, up));
                const float speed = glm::length(q.velocity);
                const glm::vec2 d = glm::length(along) > 1e-5f ? glm::normalize(along) : glm::vec2(0, 1);
                const float half = q.size * 0.5f;
                // Only the length grows, and with the full speed, including motion towards the
                // camera: stretch 0.5 at speed 4 makes the sprite three times as long.
                ry = (right * d.x + up * d.y) * half * (1 + stretch * speed);
                rx = (right * d.y - up * d.x) * half;
                break;
            }
        }
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec3 corners[4] = {q.centre - rx + ry, q.centre + rx + ry, q.centre + rx - ry,
                                      q.centre - rx - ry};
        // In a grid of 4 by 2, tile 5 is column 1, row 1, at (0.25, 0.5). Numbers past the last
        // tile wrap round, so 8 shows tile 0.
        const glm::vec2 at = glm::vec2(q.tile % grid.x, (q.tile / grid.x) % grid.y) * cell;
        const glm::vec2 uvs[4] = {at, at + glm::vec2(cell.x, 0), at + cell, at + glm::vec2(0, cell.y)};
        for (int k = 0; k < 4; ++k) {
            m.positions.push_back(corners[k]);
            m.uvs.push_back(uvs[k]);
            m.colors.push_back(glm::clamp(q.color, 0.0f, 1.0f));
            m.normals.push_back(n);
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.bounds = bounds;
    m.MarkChanged();

    material_->blend = blend;
    material_->texture = texture;
    DrawItem item;
    // The item holds plain pointers to the mesh and material this system owns, so the system must
    // outlive the list's use of them.
    item.mesh = mesh_.get();
    item.material = material_.get();
    // The cast goes by number, so the values of Sprite must stay in step with those of
    // SpriteShape. A texture replaces the procedural shape.
    item.sprite = texture ? SpriteShape::None : static_cast<SpriteShape>(static_cast<int>(sprite));
    item.center = bounds.center();
    list.Add(item);
}

}  // namespace eng

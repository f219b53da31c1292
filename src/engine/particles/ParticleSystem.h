#pragma once
// ParticleSystem: sprites that are emitted, move and fade. Emission runs over time and in bursts for
// `duration` seconds, then loops or ends; every particle lives its own lifetime. Starting values are
// drawn between their range's ends from the world's cosmetic random stream. The procedural sprites (soft
// dot, four-pointed sparkle, heart) are drawn by the shader; a texture cut into tiles shows pictures.
//
// Shapes emit round the node's up (+y) axis: a cone opening upwards from a disc, a sphere outwards from
// its centre, a box upwards from anywhere inside it, a circle in the node's xz-plane outwards from its
// centre. Local simulation keeps particles in the node's space (they move with it); world simulation
// leaves them where they were emitted.
//
// An effect of several layers is a system with systems on child nodes: Play and Stop reach them all.

#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"

namespace eng {

class Mesh;
class Random;
class Texture;

/// A value drawn uniformly between min and max (both included).
struct FloatRange {
    float min = 1, max = 1;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem final : public Drawable {
  public:
    enum class Shape { Cone, Sphere, Box, Circle };
    enum class Space { Local, World };
    enum class Sprite { SoftDot, Star, Heart };
    /// How a sprite is turned: to the camera, lying flat in the world's horizontal plane (a ring on the
    /// ground), or to the camera and drawn out along its velocity (a streak).
    enum class Facing { Camera, Flat, Velocity };
    struct Burst {
        float time = 0;  ///< seconds into each cycle
        int count = 10;
    };

    ParticleSystem();

    // ---- Main
    float duration = 1.0f;
    bool looping = true;
    /// A looping system starts full, as if it had already run for its particles' longest life.
    bool prewarm = false;
    /// Starts playing at its first update after it wakes.
    bool playOnAwake = true;
    /// Runs on real time, so it goes on while the game's time scale is 0.
    bool useUnscaledTime = false;
    int maxParticles = 400;
    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{1.0f};
    FloatRange startSize{0.1f};
    FloatRange startRotation{0.0f};  ///< degrees
    FloatRange rotationSpeed{0.0f};  ///< degrees a second
    /// Each particle takes a random mix of the two.
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 startColor2{1, 1, 1, 1};
    /// In multiples of 9.81 m/s^2 downwards (world -y).
    float gravity = 0.0f;
    /// Share of speed lost each second.
    float drag = 0.0f;
    /// Degrees a second that particles circle the node's up axis through its origin: a swirl.
    float orbit = 0.0f;
    Space simulationSpace = Space::Local;

    // ---- Emission
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;

    // ---- Shape
    Shape shape = Shape::Cone;
    /// Degrees from the up axis: the cone's opening; for a circle, how far from straight up particles
    /// head outwards (90: flat along the ground).
    float coneAngle = 25.0f;
    float radius = 0.1f;
    /// The share of the radius, from the rim inwards, that particles start in (cone, sphere and circle):
    /// 1 the whole disc or ball, 0 its rim only.
    float radiusThickness = 1.0f;
    glm::vec3 boxSize{1, 1, 1};

    // ---- Over the particle's life (keys of time 0..1 and value, in time order; empty: constant 1)
    std::vector<std::pair<float, float>> sizeOverLife;
    std::vector<std::pair<float, glm::vec4>> colorOverLife;

    // ---- Look
    Sprite sprite = Sprite::SoftDot;
    Material::Blend blend = Material::Blend::Additive;
    Facing facing = Facing::Camera;
    /// Velocity facing: how many sizes a sprite grows in length per unit of speed.
    float stretch = 0.0f;
    /// A picture shown instead of the procedural sprite, cut into `textureTiles` (columns, rows) counted
    /// from the top left; each particle shows one of `tiles`, picked at birth (empty: the first tile).
    std::shared_ptr<Texture> texture;
    glm::ivec2 textureTiles{1, 1};
    std::vector<int> tiles;

    /// Starts emitting from the cycle's start, this system's and those on its child nodes.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles play out unless `clear`.
    void Stop(bool clear = false, bool withChildren = true);
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    /// Emitting, or (after a non-looping run's end) still showing particles.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// A live particle's place and velocity, in the simulation's space.
    glm::vec3 particlePosition(int i) const { return particles_.at(static_cast<std::size_t>(i)).position; }
    glm::vec3 particleVelocity(int i) const { return particles_.at(static_cast<std::size_t>(i)).velocity; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Advances by `dt` seconds (the world calls it every frame).
    void Simulate(float dt);

    void Submit(DrawList& list) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Particle {
        glm::vec3 position, velocity;
        glm::vec4 color;
        float age, lifetime, size, rotation, spin;
        int tile;
    };
    void EmitOne(Random& random);
    void PlaySelf();
    std::vector<ParticleSystem*> Children();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool startPending_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace eng

#pragma once
// Small self-contained components that scenes place on their objects: a spinner, a follower of a
// curved path, a scene loader by name, a particle burst for buttons, a scale reset, and a drag-to-turn
// control for a model shown in a 3D view.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class Camera;
class ParticleSystem;
}  // namespace eng

/// Turns its object about its own axes, `rotationSpeed` degrees a second about x, y and z.
class Autorotate : public eng::Component {
  public:
    glm::vec3 rotationSpeed{0};
    bool localSpace = false;
    eng::Ref<eng::Node> Trans;

  protected:
    void Awake() override;
    void Update() override;
};

/// Runs a point along a cubic Bezier curve of four control points and follows it smoothly.
class DemoMove : public eng::Component {
  public:
    float BezierTime = 0;
    eng::Ref<eng::Node> mySphere;
    eng::Ref<eng::Node> cP0, cP1, cP2, cP3;
    float CurveX = 0, CurveY = 0, CurveZ = 0;
    float smoothTime = 0.3f;
    glm::vec3 velocity{0};
    float speed = 0;

  protected:
    void Update() override;
};

/// Loads a scene by its name, replacing the open scenes.
class UIMenu : public eng::Component {
  public:
    static void StartScene(eng::World& world, const std::string& sceneName);
};

/// Plays a particle system when its button is pressed.
class OnClickParticle : public eng::Component {
  public:
    eng::Ref<eng::ParticleSystem> _particleSystem;
    void OnClickPlayParticle();
};

/// Puts its object's scale back to one when it starts.
class ResetScale : public eng::Component {
  protected:
    void Start() override;
};

/// Turns a model tagged "Player" about the world's up axis while the pointer drags across the view.
class RotationObject : public eng::Component {
  public:
    eng::Ref<eng::Node> clickSelectedItem;
    float rotSpeed = 1;
    eng::Ref<eng::Camera> mainCam;

  protected:
    void FixedUpdate() override;
};

/// Placeholders that scenes may carry; they do nothing.
class testtesst : public eng::Component {};
class CameraController : public eng::Component {};
class SpawnItem : public eng::Component {};

/// Critically damped smoothing of `current` towards `target` (no speed limit); updates `velocity`.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);
/// The cubic Bezier point at t of four control points.
glm::vec3 CubicBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);

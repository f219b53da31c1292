/*
 * Per-frame scene components, plus two math functions that DemoMove chains: CubicBezier gives the
 * point on the curve, then SmoothDamp moves the follower towards it, carrying `velocity` from one
 * frame to the next. RotationObject instead polls the pointer in FixedUpdate and keeps its
 * selection between steps. References left empty in a scene are checked before use, and the work
 * that needs them is skipped.
 */
#include "foundation/props/SceneProps.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it. With smoothTime 0.3 and deltaTime 0.02, x is 0.133
    // and decay 0.875, so a follower at rest 1 unit away ends the step about 0.992 away.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = (out - target) / std::max(deltaTime, 1e-6f);
    }
    return out;
}

glm::vec3 CubicBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    const float u = 1 - t;
    // The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. The curve touches
    // p0 at t = 0 and p3 at t = 1.
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void Autorotate::Awake() { Trans = &node(); }

void Autorotate::Update() {
    const glm::quat step = eng::EulerToQuat(rotationSpeed * world().clock().deltaTime());
    // The step is multiplied on the right in both branches, so it turns about the object's own
    // axes either way.
    if (localSpace)
        node().SetLocalRotation(node().localRotation() * step);
    else
        node().SetRotation(node().rotation() * step);
}

void DemoMove::Update() {
    BezierTime += world().clock().deltaTime() * speed;
    // Wraps before the control points are checked, so time keeps running even while one is
    // missing.
    if (BezierTime >= 1) BezierTime = 0;
    if (!cP0 || !cP1 || !cP2 || !cP3) return;
    glm::vec3 p = CubicBezier(cP0->position(), cP1->position(), cP2->position(), cP3->position(), BezierTime);
    CurveX = p.x;
    CurveY = p.y;
    CurveZ = p.z;
    if (!mySphere) return;
    mySphere->SetPosition(p);
    node().SetPosition(SmoothDamp(node().position(), p, velocity, smoothTime, world().clock().deltaTime()));
    node().LookAt(p);
}

void UIMenu::StartScene(eng::World& world, const std::string& sceneName) {
    const int index = world.scenes().IndexOf(sceneName);
    if (index < 0) {
        spdlog::error("UIMenu: there is no scene named \"{}\"", sceneName);
        return;
    }
    world.scenes().LoadAsync(index);
}

void OnClickParticle::OnClickPlayParticle() {
    if (_particleSystem) _particleSystem->Play();
}

void ResetScale::Start() { node().SetLocalScale(glm::vec3(1)); }

void RotationObject::FixedUpdate() {
    auto& input = world().input();
    // Releasing the pointer is what ends a drag; until then the selection holds, even when the
    // pointer leaves the model.
    if (!input.pointerHeld()) {
        clickSelectedItem = nullptr;
        return;
    }
    if (!clickSelectedItem && mainCam) {
        eng::Ray ray = mainCam->ScreenPointToRay(input.pointerPosition());
        if (auto hit = world().Service<eng::Physics>().Raycast(ray, 100.0f)) {
            node().SetPosition(ray.At(100.0f));
            if (hit->collider->node().tag == "Player") clickSelectedItem = &hit->collider->node();
        }
    }
    // The step that selects the model already turns it.
    if (!clickSelectedItem) return;
    // Pointer movement in pixels stands in for the touch's or mouse's horizontal motion.
    const float dx = input.pointerDelta().x;
    node().Rotate({0, -dx * rotSpeed, 0}, true);
}

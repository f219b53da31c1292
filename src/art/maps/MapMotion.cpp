/*
 * Poses a map's live parts from the running clock. Crowd parts and beams are set from absolute
 * unscaled time rather than nudged by a step, so they gather no drift, while phone flashes carry a
 * fraction over between frames. The stage light follows the hall light's present brightness, and
 * the ambient colour is set once at the start.
 */
#include "art/maps/MapMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace art::maps {

void CrowdIdle::Start() {
    rest_.clear();
    // Rests pair with parts by index, so a null part still takes a slot. Parts added after this
    // have no rest and stay unmoved.
    for (const Part& p : parts) rest_.push_back(p.node ? p.node->localPosition() : glm::vec3(0));
}

void CrowdIdle::Update() {
    const auto t = static_cast<float>(world().clock().unscaledTime());
    for (std::size_t i = 0; i < parts.size() && i < rest_.size(); ++i) {
        eng::Node* n = parts[i].node.Get();
        if (!n) continue;
        // Pace is in cycles a second; the absolute sine peaks twice a cycle, so pace 1 bounces
        // twice a second.
        const float w = t * parts[i].pace * 6.2832f + parts[i].phase;
        if (parts[i].wave) {
            n->SetLocalEulerAngles({0, 0, 14.0f * std::sin(w)});
            n->SetLocalPosition(rest_[i] + glm::vec3(0, 0.02f * std::abs(std::sin(w)), 0));
        } else {
            // Little bounces in time with the music, as if dancing in the seat.
            n->SetLocalPosition(rest_[i] + glm::vec3(0, 0.035f * std::abs(std::sin(w)), 0));
        }
    }
}

void BeamSweep::Update() {
    const auto t = static_cast<float>(world().clock().unscaledTime());
    for (const Beam& b : beams)
        if (eng::Node* n = b.pivot.Get()) {
            const float w = t * b.pace * 6.2832f + b.phase;
            n->SetLocalEulerAngles(b.aim +
                                   glm::vec3(b.swing.x * std::sin(w * 0.7f), 0, b.swing.z * std::sin(w)));
        }
}

void PhoneFlashes::Update() {
    eng::ParticleSystem* ps = flashes.Get();
    if (!ps || phones.empty()) return;
    // At rate 3 and 60 frames a second this adds 0.05 a frame, so one try every 20 frames. Skipped
    // tries are spent too, which makes rate an upper limit.
    debt_ += world().clock().unscaledDeltaTime() * rate;
    auto& random = world().cosmeticRandom();
    for (; debt_ >= 1; debt_ -= 1) {
        // A random phone; one whose viewer is gone or hidden does not flash.
        const Phone& p = phones[static_cast<std::size_t>(random.Range(0, static_cast<int>(phones.size())))];
        eng::Node* v = p.viewer.Get();
        if (!v || !v->activeInHierarchy() || random.Chance(0.3f)) continue;
        ps->node().SetPosition(v->TransformPoint(p.local));
        ps->Emit(1);
    }
}

void StageLight::LateUpdate() {
    eng::Light* own = node().Get<eng::Light>();
    eng::Light* h = hall.Get();
    if (!own || !h || own->intensity <= 0) return;
    // A hall at 0.4 against 0.8 here gives 0.5, an even mix; the check above keeps the divisor
    // over zero.
    const float f = std::clamp(h->intensity / own->intensity, 0.0f, 1.0f);
    node().SetLocalRotation(glm::slerp(eng::EulerToQuat(aim), h->node().localRotation(), f));
    own->color = glm::mix(color, h->color, f);
}

void MapAmbience::Start() { world().Service<eng::Renderer>().ambientColor = ambient; }

}  // namespace art::maps

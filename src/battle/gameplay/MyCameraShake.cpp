/*
 * Play notes where the camera stands and starts a countdown; Update then places it at a new random
 * offset from that point until the time runs out, and puts it back exactly.
 */
#include "battle/gameplay/MyCameraShake.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "platform/Device.h"

namespace {
/// A point inside the unit sphere, from the cosmetic stream: a shake changes nothing in the game.
glm::vec3 InsideUnitSphere(eng::Random& random) {
    // Draws from the surrounding cube until a point fits: (1, 1, 0) has a squared length of 2 and
    // is drawn again, (0.5, 0.5, 0.5) has 0.75 and is kept.
    for (;;) {
        const glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1) return p;
    }
}
}  // namespace

void MyCameraShake::Play() {
    if (feedbackPlayer) feedbackPlayer();
    if (camTransform) originalPos = camTransform->localPosition();
    active = true;
    duration = shakeDuration;
    platform::Get<platform::Device>(world()).PlayHaptic(1.0f, 0.0f, 0.15f);
}

void MyCameraShake::Update() {
    if (!active) return;
    if (duration > 0) {
        if (camTransform)
            camTransform->SetLocalPosition(originalPos +
                                           InsideUnitSphere(world().cosmeticRandom()) * shakeAmount);
        // With the default values the shake lasts about 0.3 seconds of clock time; a
        // decreaseFactor of 2 would halve that.
        duration -= world().clock().deltaTime() * decreaseFactor;
    } else {
        duration = 0;
        if (camTransform) camTransform->SetLocalPosition(originalPos);
        active = false;
    }
}

/*
 * Awake fills in a missing particle reference from the component's own node, so the trigger
 * handler needs just a null check.
 */
#include "battle/widgets/FootParticleAutoPlay.h"

#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"

void FootParticleAutoPlay::Awake() {
    if (!particle) particle = node().Get<eng::ParticleSystem>();
}

void FootParticleAutoPlay::OnTriggerEnter(eng::Collider& other) {
    if (other.node().tag == "Map" && particle) particle->Play();
}

/*
 * When a collider whose node is tagged Player enters, plays each particle effect that still exists
 * and one unlock sound; each further entry plays them again.
 */
#include "progression/queen/TriggerCongratsFirework.h"

#include "engine/core/Node.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "foundation/sound/SoundManager.h"

void TriggerCongratsFirework::OnTriggerEnter(eng::Collider& other) {
    if (other.node().tag == "Player") CongratilationShow();
}

void TriggerCongratsFirework::CongratilationShow() {
    for (const auto& p : particle)
        if (eng::ParticleSystem* fx = p.Get()) fx->Play();
    SoundManager::PlayOneShot(ClipName::UnlockNameTag);
}

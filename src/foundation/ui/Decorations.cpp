/*
 * Runs two looping decorations on tweens: ButtonEffect repeats its round by a timer held from
 * OnEnable to OnDisable, while UpArrow starts one endless back-and-forth move.
 */
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Shine.h"
#include "foundation/ui/ButtonEffect.h"
#include "foundation/ui/UpArrow.h"

// ---- ButtonEffect

void ButtonEffect::OnEnable() {
    PlayEffect();
    repeat_ = world().timers().Every(this, kInterval, kInterval, [this] { PlayEffect(); });
}

void ButtonEffect::OnDisable() { world().timers().Cancel(repeat_); }

void ButtonEffect::PlayEffect() {
    if (playShiny && effect && effect->isActiveAndEnabled()) effect->PlayOnce();
    if (!playZoom) return;
    eng::Node& button = node();
    // A round lasts 0.85 + 0.15 + 0.15 = 1.15 s, less than the 2.5 s interval, so the swell ends
    // before the timer starts the next.
    world()
        .Service<eng::Tweens>()
        .NewSequence(&button)
        .AppendInterval(kZoomDelay)
        .Append(eng::tween::Scale(button, kZoomScale, kZoomTime))
        .Append(eng::tween::Scale(button, 1.0f, kZoomTime));
}

// ---- UpArrow

void UpArrow::Start() {
    const glm::vec3 start = node().localPosition();
    eng::tween::LocalMove(node(), {start.x, start.y + kRise, 0.0f}, kTime).SetLoops(-1, eng::LoopType::Yoyo);
}

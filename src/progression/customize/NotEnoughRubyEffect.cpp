/*
 * Plays the notice as a chain of completion callbacks: 0.1 s growing to 1.1, 0.05 s back to 1.0,
 * then 3 s of rising and fading, about 3.15 s in all. The callbacks hold a Ref and check it, as
 * the notice may be gone by then.
 */
#include "progression/customize/NotEnoughRubyEffect.h"

#include "battle/widgets/WidgetTweens.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Text.h"

namespace tween = eng::tween;

void NotEnoughRubyEffect::PlayEffect() {
    eng::Ref<NotEnoughRubyEffect> self(this);
    effectTween = tween::Scale(node(), 1.1f, 0.1f).SetEase(eng::Ease::Linear).OnComplete([self] {
        if (!self) return;
        tween::Scale(self->node(), 1.0f, 0.05f).SetEase(eng::Ease::Linear).OnComplete([self] {
            if (!self) return;
            tween::LocalMoveY(self->node(), 200, 3).SetEase(eng::Ease::Linear);
            // The fade carries the removal of the node, so `tmp` must be set for the notice to
            // clear itself away.
            if (eng::ui::Text* text = self->tmp.Get())
                widgets::FadeTo(*text, 0, 3).OnComplete([self] {
                    if (self) self->world().Destroy(self->node());
                });
        });
    });
}

void NotEnoughRubyEffect::OnDestroy() { effectTween.Kill(); }

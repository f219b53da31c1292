/*
 * Picks icons out of a configured list into two parallel session lists, then plays them back on
 * staggered timers. The AddSesstionIcon calls come first, since CallShowIcon schedules just the
 * icons present when it runs.
 */
#include "battle/widgets/ShowIconReaction.h"

#include <algorithm>

#include "battle/widgets/WidgetTweens.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"

void ShowIconReaction::AddSesstionIcon(WhatIsItem whatIsItem) {
    auto it = std::find_if(iconReaction.begin(), iconReaction.end(),
                           [&](const IconReaction& r) { return r.whatIsItem == whatIsItem; });
    if (it == iconReaction.end() || !it->iconTrans) return;
    eng::Node& icon = *it->iconTrans;
    sesstionIcon.emplace_back(&icon);
    // An icon without a child still pushes a null fill, which keeps both lists on the same index.
    sesstionIconFill.emplace_back(icon.childCount() > 0 ? icon.child(0).Get<eng::ui::Image>() : nullptr);
}

void ShowIconReaction::CallShowIcon() {
    if (iconReactionRoot) iconReactionRoot->SetActive(true);
    for (std::size_t k = 0; k < sesstionIcon.size(); ++k) {
        eng::Ref<eng::Node> icon = sesstionIcon[k];
        eng::Ref<eng::ui::Image> fill = k < sesstionIconFill.size() ? sesstionIconFill[k] : nullptr;
        // The references are captured by value because the callback runs later, when the icon may
        // already be gone; hence the check inside it.
        world().timers().After(
            eng::Ref<eng::Object>(this), 0.1 * static_cast<double>(k + 1), [this, icon, fill] {
                if (!icon) return;
                eng::Sequence show =
                    world().Service<eng::Tweens>().NewSequence(eng::Ref<eng::Object>(icon.Get()));
                show.Append(eng::tween::Scale(*icon, 1.1f, 0.5f))
                    .Append(eng::tween::Scale(*icon, 1.0f, 0.15f));
                if (fill) show.AppendInterval(0.15f).Append(widgets::FillTo(*fill, 1, 0.3f));
            });
    }
}

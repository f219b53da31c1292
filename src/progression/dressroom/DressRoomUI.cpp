/*
 * Shows the ruby count and plays the "play more" hint, which glides from one mark to the other and
 * then hides.
 */
#include "progression/dressroom/DressRoomUI.h"

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void DressRoomUI::ShowRuby(float ruby) {
    if (eng::ui::Text* t = diamondTxt.Get()) t->text = fmt::format("{}", ruby);
}

void DressRoomUI::ShowPlayMore() {
    eng::Node* hint = playMoreTxt.Get();
    eng::Node* from = playMorePos1.Get();
    eng::Node* to = playMorePos2.Get();
    // The hint's active flag doubles as "already playing", so taps during the glide start no
    // second tween.
    if (!hint || !from || !to || hint->activeSelf()) return;
    // Canvas positions: the marks may hang from other edges than the hint.
    auto& rt = eng::ui::Rt(*hint);
    const glm::vec2 start = eng::ui::Rt(*from).CanvasPosition();
    // Put back to the start before it is shown, as the last run left it at the far mark.
    rt.SetCanvasPosition(start);
    hint->SetActive(true);
    const glm::vec2 travel = eng::ui::Rt(*to).CanvasPosition() - start;
    eng::Ref<eng::Node> ref(hint);
    eng::tween::LocalMove(*hint, hint->localPosition() + glm::vec3(travel, 0), kPlayMoreTime)
        .OnComplete([ref] {
            if (eng::Node* n = ref.Get()) n->SetActive(false);
        });
}

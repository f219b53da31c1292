/*
 * Keeps a yoyo tween running on the arrow and turns its local x into a multiplier, which Update
 * writes into the reward text. Claiming kills the tween, so the text settles on the zone where the
 * arrow stopped.
 */
#include "battle/widgets/MultiRewardRuby.h"

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Text.h"

float MultiplierAt(float x) {
    // Strict comparisons give a boundary to the inner zone: x = 170 yields 2, x = -45 yields 3.
    if (x < -170 || x > 170) return 1.5f;
    if (x < -45 || x > 45) return 2.0f;
    return 3.0f;
}

std::string MultipliedRubyText(float multiplier, int rubies) {
    return fmt::format("+{}", multiplier * static_cast<float>(rubies));
}

float MultiRewardRuby::GetMultiplication() const {
    return arrow ? MultiplierAt(arrow->localPosition().x) : 1.5f;
}

void MultiRewardRuby::Start() {
    if (!arrow || !arrowTargetPos) return;
    arrowTween = eng::tween::LocalMoveX(*arrow, arrowTargetPos->localPosition().x, 0.75f)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1, eng::LoopType::Yoyo);
}

void MultiRewardRuby::Update() {
    if (rewardTmp) rewardTmp->text = MultipliedRubyText(GetMultiplication(), defaultRubyReward);
}

void MultiRewardRuby::OnClickClaimAds() {
    if (adsBtn) adsBtn->SetActive(false);
    arrowTween.Kill();
}

/*
 * Settles the model offer with one answer, kept in `answered_`, which both buttons check.
 * Accepting counts only once the ad's reward action runs, while declining counts at the tap and
 * closes the popup with a short animation.
 */
#include "battle/ui/GetModelUI.h"

#include "battle/gameplay/GamePlayManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "services/adpolicy/MyAdController.h"

void GetModelUI::Start() {
    if (eng::ui::Button* b = getNowBtn.Get()) b->OnClick(*this, &GetModelUI::OnClickGetNow);
    if (eng::ui::Button* b = loseItBtn.Get()) b->OnClick(*this, &GetModelUI::OnClickLoseIt);
}

void GetModelUI::OnClickGetNow() {
    if (answered_) return;
    MyAdController::Instance().ShowRewardedAd(
        "EndScreen Watch Ads Claim Model",
        MyAdController::AdAction(this,
                                 [this] {
                                     // Checked again here because `answered_` is still false while
                                     // the ad is pending: a second request or a decline may have
                                     // settled the offer meanwhile.
                                     if (answered_) return;
                                     answered_ = true;
                                     if (GamePlayManager* g = gamePlayManager.Get())
                                         g->ClaimModelReward(modelID);
                                     if (eng::Node* b = blackPanel.Get()) b->SetActive(false);
                                     node().SetActive(false);
                                 }),
        {});
}

void GetModelUI::OnClickLoseIt() {
    if (answered_) return;
    answered_ = true;
    if (eng::Node* b = blackPanel.Get()) b->SetActive(false);
    auto seq = world().Service<eng::Tweens>().NewSequence(this);
    seq.Append(eng::tween::Scale(node(), 1.1f, 0.05f).SetEase(eng::Ease::Linear));
    seq.Append(eng::tween::Scale(node(), 0.0f, 0.15f).SetEase(eng::Ease::Linear));
    // Runs after 0.05 + 0.15 = 0.2 s, once the popup has shrunk to nothing; the session summary
    // comes before `showUIDone` is raised.
    seq.OnComplete([this] {
        if (GamePlayManager* g = gamePlayManager.Get()) {
            g->SummaryGamePlaySessionDone();
            g->showUIDone = true;
        }
        node().SetActive(false);
    });
}

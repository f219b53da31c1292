/*
 * Turns a tap on the claim button into a rewarded ad request whose reward action hands the card's
 * reward to the UI manager.
 */
#include "battle/ui/GamePlayGetRewardItem.h"

#include <fmt/format.h>

#include "battle/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "services/adpolicy/MyAdController.h"

void GamePlayGetRewardItem::Start() {
    if (eng::ui::Button* b = claimBtn.Get()) b->OnClick(*this, &GamePlayGetRewardItem::ClaimItem);
}

void GamePlayGetRewardItem::ClaimItem() {
    // The reward is copied at the tap, so what is granted matches what was offered then, even if
    // the card's fields change during the ad. The manager is kept as a reference and looked up
    // again when the action runs.
    const GamePlayRewardItem kind = rewardType;
    const int id = itemRewardID;
    const EffectType effect = effectType;
    eng::Ref<UIManager> ui = uiManager;
    MyAdController::Instance().ShowRewardedAd(fmt::format("Popup Sale Watch Ads Claim {0}", EnumName(kind)),
                                              MyAdController::AdAction(this,
                                                                       [ui, kind, id, effect] {
                                                                           if (UIManager* u = ui.Get())
                                                                               u->OnClickClaimInGameReward(
                                                                                   kind, id, effect);
                                                                       }),
                                              {});
}

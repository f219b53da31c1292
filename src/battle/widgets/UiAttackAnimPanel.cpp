/*
 * Runs the finisher picker from setup to close. LoadItemState gives each entry its apply or unlock
 * button, starts the time bar and draws the bonus entry; applying and unlocking both end in
 * Choose, which stores the finisher, awards stars, saves and closes. Two flags guard this:
 * closing_ makes the panel ignore taps, while granted_ stops an ad reward that arrives after a
 * choice. OnShow keeps a callback for OnHide to run.
 */
#include "battle/widgets/UiAttackAnimPanel.h"

#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/widgets/WidgetTweens.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "services/adpolicy/MyAdController.h"

namespace {

void SetShown(const eng::Ref<eng::Node>& n, bool on) {
    if (n) n->SetActive(on);
}

void AddBonusStars(GamePlayManager& battle, int stars, glm::vec3 from) {
    // The battle's bonus total rises even without a player; the score routine and the star spawn
    // need one.
    battle.bonusStar += stars;
    if (Player* player = battle.player.Get()) {
        player->StartRoutine(player->AddBonusScore(stars));
        battle.SpawnStar(*player, 1, from);
    }
}

}  // namespace

// The two reasons do not add up: unlocking the bonus entry by ad still gives 3, not 6.
int FinisherBonusStars(bool unlockedByAd, bool bonusEntry) { return unlockedByAd || bonusEntry ? 3 : 0; }

// ---- One entry

void UiAttackAnimItem::Start() {
    if (unlockBtn) unlockBtn->OnClick(*this, &UiAttackAnimItem::OnClickUnlock);
    if (applyBtn) applyBtn->OnClick(*this, &UiAttackAnimItem::OnClickApply);
}

void UiAttackAnimItem::IsActive() {
    if (unlockBtn) unlockBtn->node().SetActive(false);
    if (applyBtn) applyBtn->node().SetActive(true);
}

void UiAttackAnimItem::IsInactive() {
    if (unlockBtn) unlockBtn->node().SetActive(true);
    if (applyBtn) applyBtn->node().SetActive(false);
}

void UiAttackAnimItem::YouAreSelected() { SetShown(uiSelected, true); }

void UiAttackAnimItem::YouAreBonus() {
    // The flag is read when the entry is used, so the extra stars depend on it and not on the
    // badge being visible.
    SetShown(uiBonusStar, true);
    youAreBonus = true;
}

void UiAttackAnimItem::OnClickApply() {
    UiAttackAnimPanel* panel = uiAttackAnimPanel.Get();
    if (!panel || panel->closing()) return;
    panel->Choose(animId, FinisherBonusStars(false, youAreBonus), *this);
}

void UiAttackAnimItem::OnClickUnlock() {
    UiAttackAnimPanel* panel = uiAttackAnimPanel.Get();
    if (!panel || panel->closing()) return;
    // The reward can come after the bar has run out (the ad was already on its way); the animation was
    // paid for, so it is granted unless this panel has already granted a choice.
    MyAdController::Instance().ShowRewardedAd(
        "Finish Watch Ads Claim Finish", MyAdController::AdAction(this, [this] { UnlockRewarded(); }), {});
}

void UiAttackAnimItem::UnlockRewarded() {
    UiAttackAnimPanel* panel = uiAttackAnimPanel.Get();
    if (!panel || panel->granted_) return;
    // The unlock is written before Choose so that the save made there includes it. An animId
    // outside the saved list skips this write, yet the choice still goes through.
    if (UserData* save = panel->userData())
        if (animId >= 0 && animId < static_cast<int>(save->attackAnimState.size()))
            save->attackAnimState[static_cast<std::size_t>(animId)] = 1;
    panel->Choose(animId, FinisherBonusStars(true, youAreBonus), *this);
}

// ---- The panel

UserData* UiAttackAnimPanel::userData() const {
    // The battle's own record wins over the game manager's, so reads and writes in the picker go
    // to the same one as long as the battle has it.
    if (GamePlayManager* battle = gamePlayManager.Get())
        if (UserData* record = battle->userData) return record;
    if (GameManager* game = GameManager::Instance.Get()) return &game->userData;
    return nullptr;
}

void UiAttackAnimPanel::LoadItemState() {
    const UserData* save = userData();
    for (std::size_t i = 0; i < uiItems.size(); ++i) {
        UiAttackAnimItem* item = uiItems[i].Get();
        if (!item) continue;
        // Ownership is looked up by list position, whereas a tap uses animId, so the two must
        // agree for each entry. Without a save record, or past the end of its list, the entry
        // counts as locked.
        const bool owned = save && i < save->attackAnimState.size() && save->attackAnimState[i] == 1;
        if (owned)
            item->IsActive();
        else
            item->IsInactive();
        if (save && static_cast<int>(i) == save->currentAttackAnim) item->YouAreSelected();
    }
    if (timeFill) widgets::FillTo(*timeFill, 0, 5).OnComplete([this] { OnHide(); });
    // The bar is already running at this point, so an empty picker still closes by itself; there
    // is just no entry to draw as the bonus.
    if (uiItems.empty()) return;
    const int bonus = world().random().Range(0, static_cast<int>(uiItems.size()));
    if (UiAttackAnimItem* item = uiItems[static_cast<std::size_t>(bonus)].Get()) item->YouAreBonus();
}

void UiAttackAnimPanel::OnShow(std::function<void()> action) {
    // The move is relative: it adds 500 to the current height, and OnHide takes the same 500 off
    // again, so both distances must change together.
    eng::tween::LocalMoveY(node(), 500, 0.5f).SetRelative();
    callBack = std::move(action);
}

void UiAttackAnimPanel::OnHide() {
    closing_ = true;
    eng::tween::LocalMoveY(node(), -500, 0.5f).SetRelative();
    if (!callBack) return;
    // The callback is moved out and the member cleared before it runs, so it can set a new one
    // through OnShow without losing it, and a further OnHide does not run the old one again.
    std::function<void()> run = std::move(callBack);
    callBack = nullptr;
    run();
}

void UiAttackAnimPanel::Choose(int animId, int stars, UiAttackAnimItem& from) {
    granted_ = true;
    if (UserData* save = userData()) save->currentAttackAnim = animId;
    if (GamePlayManager* battle = gamePlayManager.Get(); battle && stars > 0)
        AddBonusStars(*battle, stars, from.node().position());
    // Saving comes before OnHide because that runs the caller's callback, which should find the
    // choice already stored.
    if (GameManager* game = GameManager::Instance.Get()) game->SaveUserData();
    if (!closing_) OnHide();  // a late ad reward finds it already on its way down
}

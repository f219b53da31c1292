/*
 * Builds one calendar tile and draws it from the saved claim state. LoadDayData is the way in: it
 * stores the index and manager, adds the reward lines, then has ReloadDay turn the saved state
 * into a DailyState for LoadDayState to draw. A waiting tile counts down from FixedUpdate until
 * endDay is reached. Claims go through the manager, which pays and saves; the tile then just
 * redraws itself as received.
 */
#include "progression/daily/DailyRewardDay.h"

#include "battle/gameplay/GamePlayManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/defs/DailyRewardData.h"
#include "foundation/save/UserData.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/rewards/RewardPayout.h"
#include "progression/rewards/RewardRules.h"

namespace {

void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

eng::DateTime WallNow(eng::World& world) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(world.clock().Now());
}

}  // namespace

// ---- A reward line

void DailyDayItem::SetItemReward(const std::string& pictureKey, const std::string& caption) {
    // The two setters each hide the icon the other shows, so a line can be set again with the
    // other kind of reward.
    if (nameTmp) nameTmp->text = caption;
    if (rubyIcon) rubyIcon->node().SetActive(false);
    if (rubyTmp) rubyTmp->node().SetActive(false);
    if (itemIcon) itemIcon->node().SetActive(true);
    rewards::LoadPicture(*this, itemIcon, pictureKey);
}

void DailyDayItem::SetRubyReward(const std::string& amount) {
    if (nameTmp) nameTmp->text = "Diamonds";
    if (itemIcon) itemIcon->node().SetActive(false);
    if (rubyIcon) rubyIcon->node().SetActive(true);
    if (rubyTmp) {
        rubyTmp->text = amount;
        rubyTmp->node().SetActive(true);
    }
}

// ---- The tile

void DailyRewardDay::LoadDayData(int index, DailyRewardManager& manager) {
    dayIndex = index;
    dailyRewardManager = &manager;
    // Days count from 0 in the code and from 1 on screen: index 0 reads "1".
    if (dayName) dayName->text = std::to_string(index + 1);
    LoadDayItem();
    ReloadDay();
}

// Adds lines without clearing old ones, so it should run once per tile; a second run would show
// each reward twice.
void DailyRewardDay::LoadDayItem() {
    DailyRewardManager* manager = dailyRewardManager.Get();
    eng::Node* holder = dayItemHolder.Get();
    if (!manager || !manager->dailyRewardData || !holder || !dayItemPrefab) return;
    const auto& days = manager->dailyRewardData->dayRewards;
    if (dayIndex < 0 || static_cast<std::size_t>(dayIndex) >= days.size()) return;
    // A line for every reward the day holds, even those a claim doesn't pay.
    for (const ItemReward& reward : days[static_cast<std::size_t>(dayIndex)].itemRewardInDays) {
        // The line is created under the holder before its component is checked, so the template
        // has to carry a DailyDayItem to be filled.
        DailyDayItem* line = world().Instantiate(*dayItemPrefab, holder).Get<DailyDayItem>();
        if (!line) continue;
        if (reward.whatIsReward == WhatIsReward::Ruby)
            line->SetRubyReward(std::to_string(reward.ruby));
        else
            line->SetItemReward(reward.itemIcon, reward.itemTopic);
    }
}

void DailyRewardDay::ReloadDay() {
    DailyRewardManager* manager = dailyRewardManager.Get();
    if (!manager || !manager->userData) return;
    const auto& states = manager->userData->dailyRewardClaimState;
    if (dayIndex < 0 || static_cast<std::size_t>(dayIndex) >= states.size()) return;
    // The three known states map straight to a look. For other values the date decides: with
    // Today() at 2, tile 3 waits with a countdown and tile 4 shows the lock.
    switch (states[static_cast<std::size_t>(dayIndex)]) {
        case rewards::kClaimFree:
            LoadDayState(DailyState::Claim);
            break;
        case rewards::kClaimWithAd:
            LoadDayState(DailyState::Reward);
            break;
        case rewards::kReceived:
            LoadDayState(DailyState::Received);
            break;
        default:
            LoadDayState(dayIndex == manager->Today() + 1 ? DailyState::Waiting : DailyState::None);
            break;
    }
}

// Everything is switched off first, so each case turns on just its own parts and no part of the
// previous state lingers. Clearing activeWaitingTime also stops a running countdown.
void DailyRewardDay::LoadDayState(DailyState state) {
    Show(rewardAds, false);
    Show(claimBtn, false);
    Show(claimIn, false);
    if (timeTmp) timeTmp->node().SetActive(false);
    Show(receivedImg, false);
    Show(lockImg, false);
    activeWaitingTime = false;
    currentState = state;
    switch (state) {
        case DailyState::Received:
            Show(receivedImg, true);
            break;
        case DailyState::Claim:
            Show(claimBtn, true);
            break;
        case DailyState::Reward:
            Show(rewardAds, true);
            break;
        case DailyState::None:
            Show(lockImg, true);
            break;
        case DailyState::Waiting:
            Show(claimIn, true);
            if (timeTmp) timeTmp->node().SetActive(true);
            // Fixed once on entering the state. Worked out anew on each tick, it would jump to the
            // following midnight as the day turned, and the countdown would never reach zero.
            endDay = rewards::StartOfNextDay(WallNow(world()));
            activeWaitingTime = true;
            // Writes the countdown at once, so the tile doesn't show old text until the next
            // FixedUpdate.
            LoadWaitingTime();
            break;
    }
}

void DailyRewardDay::LoadWaitingTime() {
    // Taken from the clock each time instead of counted down, so missed ticks cause no drift. At
    // 23:59:30 it is 30 s; at midnight it is 0, which already counts as arrived.
    const auto remaining = endDay - WallNow(world());
    if (remaining > std::chrono::milliseconds(0)) {
        if (timeTmp) timeTmp->text = rewards::CountdownText(remaining);
        return;
    }
    // Midnight: the day has come. Its saved state opens at the next home load (with its ad, if it
    // needs one); until then it is claimed here as a free day.
    activeWaitingTime = false;
    LoadDayState(DailyState::Claim);
}

void DailyRewardDay::FixedUpdate() {
    if (activeWaitingTime) LoadWaitingTime();
}

void DailyRewardDay::SetSelected(bool on) { Show(selectedMark, on); }

void DailyRewardDay::OnClickSelect() {
    if (DailyRewardManager* manager = dailyRewardManager.Get()) manager->LoadSelectedDayReward(dayIndex);
}

void DailyRewardDay::OnClickClaim() {
    DailyRewardManager* manager = dailyRewardManager.Get();
    if (!manager) return;
    // The manager ignores a day already received, so a repeated call pays nothing and the tile is
    // merely drawn as received again.
    manager->ClickClaimReward(dayIndex);
    LoadDayState(DailyState::Received);
}

void DailyRewardDay::OnClickRewardAds() {
    DailyRewardManager* manager = dailyRewardManager.Get();
    GamePlayManager* game = manager ? manager->gamePlayManager.Get() : nullptr;
    if (!game) return;
    // The tile can be destroyed while the ad runs, for instance when LoadDayReward rebuilds the
    // calendar, so the callback checks a Ref before touching it.
    eng::Ref<DailyRewardDay> self(this);
    game->ShowRewardedAd("Watch Ads Claim Daily Reward", eng::Ref<eng::Object>(this), [self] {
        DailyRewardDay* day = self.Get();
        if (!day) return;
        if (DailyRewardManager* m = day->dailyRewardManager.Get()) m->ClickClaimReward(day->dayIndex);
        day->LoadDayState(DailyState::Received);
    });
}

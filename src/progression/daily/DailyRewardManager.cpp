/*
 * Runs the daily calendar: opens it against today's date, builds the tiles, shows the rewards of
 * the selected day and pays claims. DailyRewardGetData must come first, as it hands over the save
 * and the game that the other methods use. Tiles call back with their day index to be selected or
 * claimed. The save's dailyRewardClaimState, matched by index to dayRewards, is the shared state
 * that tiles, badge and claims go by.
 */
#include "progression/daily/DailyRewardManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "foundation/defs/DailyRewardData.h"
#include "foundation/save/UserData.h"
#include "foundation/util/Utils.h"
#include "progression/daily/DailyRewardDay.h"
#include "progression/rewards/RewardPayout.h"
#include "progression/rewards/RewardRules.h"
#include "services/analytics/GAManager.h"

eng::Ref<DailyRewardManager> DailyRewardManager::Instance;

// Within one scene the first manager to wake keeps the place.
void DailyRewardManager::Awake() {
    // A home scene built while the last one is still on its way out takes over from it.
    if (!Instance || Instance->node().scene() != node().scene()) Instance = this;
}

// Counts from 0 like dayIndex, so the day of the first login is 0. Without a save it gives -1,
// which matches no day.
int DailyRewardManager::Today() const {
    if (!userData) return -1;
    return rewards::CalendarDaysBetween(
        userData->loginFirstTimeDate,
        std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now()));
}

void DailyRewardManager::DailyRewardGetData(UserData& record, GamePlayManager& game) {
    userData = &record;
    gamePlayManager = &game;
    LoadDayReward();
}

void DailyRewardManager::LoadDayReward() {
    if (!userData || !dailyRewardData) return;
    const auto& days = dailyRewardData->dayRewards;
    // Must come before the tiles are built, since each tile reads its claim state while loading.
    const rewards::CalendarLook look = rewards::OpenCalendar(userData->dailyRewardClaimState, days, Today());
    if (eng::Node* badge = rewardReady.Get()) badge->SetActive(look.badge);

    // The tiles are built afresh with the scene; a second hand-over in one scene replaces them.
    for (auto& day : dailyRewardDays)
        if (DailyRewardDay* d = day.Get()) world().Destroy(d->node());
    dailyRewardDays.clear();
    if (eng::Node* parent = dayParent.Get(); parent && dayPrefab) {
        // Stops at the shorter of the two lists: 7 days with 5 saved states would make 5 tiles, so
        // no tile lacks a state.
        for (std::size_t i = 0; i < days.size() && i < userData->dailyRewardClaimState.size(); ++i) {
            eng::Node& tile = world().Instantiate(*dayPrefab, parent);
            DailyRewardDay* day = tile.Get<DailyRewardDay>();
            if (!day) continue;
            dailyRewardDays.emplace_back(day);
            day->LoadDayData(static_cast<int>(i), *this);
        }
    }
    // Waits until the tiles exist, because it outlines one of them. A negative selectedDay means
    // there is none to select.
    if (look.selectedDay >= 0) LoadSelectedDayReward(look.selectedDay);
}

void DailyRewardManager::LoadSelectedDayReward(int dayIndex) {
    if (!dailyRewardData || dayIndex < 0 ||
        static_cast<std::size_t>(dayIndex) >= dailyRewardData->dayRewards.size())
        return;
    // Goes through all the tiles, not just the chosen one, so that the outline of the previous
    // choice is switched off.
    for (auto& day : dailyRewardDays)
        if (DailyRewardDay* d = day.Get()) {
            d->SetSelected(d->dayIndex == dayIndex);
            if (d->dayIndex == dayIndex) selectedDay = d;
        }
    eng::Node* parent = dayItemParent.Get();
    if (!parent || !rewardItem) return;
    // Without this the cards of the day shown before would stay beside the new ones.
    Utils::DestroyAllChild(*parent);
    rewards::AddRewardCards(*rewardItem, *parent,
                            dailyRewardData->dayRewards[static_cast<std::size_t>(dayIndex)].itemRewardInDays);
}

void DailyRewardManager::ClickClaimReward(int dayIndex) {
    if (!userData || !dailyRewardData || dayIndex < 0 ||
        static_cast<std::size_t>(dayIndex) >= dailyRewardData->dayRewards.size() ||
        static_cast<std::size_t>(dayIndex) >= userData->dailyRewardClaimState.size())
        return;
    // A reference into the save, so setting `state` below changes the record itself.
    int& state = userData->dailyRewardClaimState[static_cast<std::size_t>(dayIndex)];
    // A day is paid once: a second tap on a stale button, or a second watched ad, pays nothing.
    if (state == rewards::kReceived) return;
    GamePlayManager* game = gamePlayManager.Get();
    eng::Node* popupCards = itemRewardParent.Get();
    // The popup's cards from an earlier claim go first, or they would show among the rewards of
    // this one.
    if (popupCards) rewards::TakeCardsAway(*popupCards, game ? game->deleteHolder.Get() : nullptr);

    const auto& rewardList = dailyRewardData->dayRewards[static_cast<std::size_t>(dayIndex)].itemRewardInDays;
    // Marked received in the same save that pays it, so that quitting in between neither loses the
    // rewards nor pays them twice.
    state = rewards::kReceived;
    const std::vector<std::string> items =
        rewards::PayRewards(rewardList, *userData, game ? game->uiManager.Get() : nullptr, "DailyReward");
    rewards::SaveRecord(game);
    if (popupCards && rewardItem) rewards::AddRewardCards(*rewardItem, *popupCards, rewardList);
    // Announced after the save, so listeners find the day already marked and its rewards paid.
    for (const std::string& name : items) sendNotiUnlockItem.Invoke(name);
    Tovan::Firebase::Analytics::GAManager::LogEvent("daily_reward_ads_unlock", "day",
                                                    fmt::format("day_unlock_{0}", dayIndex));
    // The claim changed a state the badge depends on, so it is worked out again.
    RefreshBadge();
    // Shown last, when its cards are in place.
    if (eng::Node* popup = uiPopupReward.Get()) popup->SetActive(true);
}

// Recomputes the badge alone from the saved states and today's date; the tiles and the selection
// stay as they are.
void DailyRewardManager::RefreshBadge() {
    if (!userData || !dailyRewardData) return;
    if (eng::Node* badge = rewardReady.Get())
        badge->SetActive(rewards::CalendarBadge(userData->dailyRewardClaimState,
                                                dailyRewardData->dayRewards.size(), Today()));
}

// Empties the popup as well as hiding it. ClickClaimReward clears the cards too, which covers a
// claim made while the popup is still open.
void DailyRewardManager::OnClickCloseReward() {
    GamePlayManager* game = gamePlayManager.Get();
    if (eng::Node* cards = itemRewardParent.Get())
        rewards::TakeCardsAway(*cards, game ? game->deleteHolder.Get() : nullptr);
    if (eng::Node* popup = uiPopupReward.Get()) popup->SetActive(false);
}

// Saves on its own, unlike a claim, where one save covers the mark and all the rewards. It sends
// no notice; SendNotiHadReward does that separately.
void DailyRewardManager::UnlockEffect(int id, EffectType type) {
    if (!userData) return;
    rewards::UnlockEffect(*userData, id, type);
    rewards::SaveRecord(gamePlayManager.Get());
}

void DailyRewardManager::SendNotiHadReward(const std::string& itemName) {
    sendNotiUnlockItem.Invoke(itemName);
}

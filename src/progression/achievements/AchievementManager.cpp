/*
 * Fills the achievement rows from the player's record, shows which gifts are ready and pays a gift
 * when it is claimed. The manager subscribes to the rows' two static events before it spawns them,
 * because loading a row can already report a ready gift, which counts towards the badge. A claim
 * click changes only the row's own pictures and raises an event; the manager then checks the
 * record, marks the gift claimed, pays and saves. In both state lists of the record, -1 means
 * claimed.
 */
#include "progression/achievements/AchievementManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/save/UserData.h"
#include "foundation/util/Utils.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/online/OnlineRewardManager.h"
#include "progression/rewards/RewardPayout.h"
#include "services/analytics/GAManager.h"

using Tovan::Firebase::Analytics::GAManager;

// Shared by all rows, which is why a claim carries its topic index and the kind of gift.
eng::Event<> AchievenmentItem::sendNotiHadReward;
eng::Event<int, WhatIsAchievementReward> AchievenmentItem::sendNotiClaimReward;

namespace {

void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

// ---- A slot

void SubAchievementItem::LoadIcon(const std::string& pictureKey) {
    // The key is kept in a member so that OnEnable can use it again later; calling OnEnable here
    // gives both cases one path.
    pendingIcon_ = pictureKey;
    OnEnable();
}

void SubAchievementItem::OnEnable() { rewards::LoadPictureWhenShown(*this, itemIcon, pendingIcon_); }

// ---- A row

void AchievenmentItem::AchievenmentItemLoadData(UserData& record, const Achievement& definition,
                                                int topicIdex, int playeTime, bool locked) {
    // The record is kept by pointer and read again in UnlockNewItem, so it must outlive the row.
    // The definition is copied.
    userData = &record;
    achievement = definition;
    topicIndex = topicIdex;
    // A play time of 2 shows "2/3" with the bar at about 0.67, and -1 shows "3/3" with a full bar.
    // Only the bar is clamped, not the text.
    const bool claimedPlay = playeTime == -1;
    if (progressTmp) progressTmp->text = claimedPlay ? "3/3" : fmt::format("{0}/3", playeTime);
    if (progressFill)
        progressFill->fillAmount = claimedPlay ? 1.0f : std::clamp(playeTime / 3.0f, 0.0f, 1.0f);
    Show(locking, locked);
    if (lockTmp) lockTmp->text = "PLAY TO UNLOCK SPECIAL CONCEPT";
    // Must be set before LoadSubItem, which compares these names with the inventory.
    collectItemName = achievement.collectItemName;
    if (topicName) topicName->text = achievement.topicName;
    LoadModelImg(achievement.modelImg);
    LoadSubItem();
    // A claimed gift is -1 here, so it falls through to the second branch and is not reported as
    // ready again.
    if (playeTime >= 3) {
        Show(playTimeGiftNomal, false);
        Show(playTimeGiftReady, true);
        sendNotiHadReward.Invoke();
    } else if (claimedPlay) {
        Show(playTimeGiftNomal, false);
        Show(playTimeGiftClaimed, true);
    }
    // Items granted by the daily and online rewards open their slots through this while the row
    // exists. The handler captures a Ref and looks the row up at each grant, so a row that is gone
    // is passed over.
    auto listen = [this](eng::Event<const std::string&>& granted) {
        eng::Ref<AchievenmentItem> self(this);
        granted.Subscribe(eng::Ref<eng::Object>(this), [self](const std::string& name) {
            if (AchievenmentItem* row = self.Get()) row->UnlockNewItem(name);
        });
    };
    if (DailyRewardManager* daily = DailyRewardManager::Instance.Get()) listen(daily->sendNotiUnlockItem);
    if (OnlineRewardManager* online = OnlineRewardManager::Instance.Get()) listen(online->sendNotiUnlockItem);
}

void AchievenmentItem::LoadSubItem() {
    const auto& owned = userData->inventoryNameList;
    // The definition's pictures and names are indexed by slot, so both need an entry for every
    // slot that is set.
    for (std::size_t k = 0; k < collectItem.size(); ++k) {
        SubAchievementItem* slot = collectItem[k].Get();
        if (!slot) continue;
        slot->LoadIcon(achievement.collectItem[k]);
        if (std::find(owned.begin(), owned.end(), collectItemName[k]) != owned.end()) {
            Show(slot->uiLock, false);
            ++openItemCount;
        }
    }
    // A negative index turns into a huge number here and fails the range check below.
    const auto index = static_cast<std::size_t>(topicIndex);
    if (index < userData->achievementItemColectStates.size() &&
        userData->achievementItemColectStates[index] == -1) {
        Show(collectItemGiftNomal, false);
        Show(collectItemGiftClaimed, true);
    } else {
        CheckCollectRewardReady();
    }
}

void AchievenmentItem::CheckCollectRewardReady() {
    // The fifth open slot makes the gift ready; four do not.
    if (openItemCount > 4) OpenItemCollectReward();
}

void AchievenmentItem::OpenItemCollectReward() {
    Show(collectItemGiftNomal, false);
    Show(collectItemGiftReady, true);
    sendNotiHadReward.Invoke();
}

void AchievenmentItem::UnlockNewItem(const std::string& itemName) {
    // Without a record the row has not been loaded yet and has no slots to match.
    if (!userData) return;
    const auto index = static_cast<std::size_t>(topicIndex);
    if (index < userData->achievementItemColectStates.size() &&
        userData->achievementItemColectStates[index] == -1) {
        Show(collectItemGiftNomal, false);
        Show(collectItemGiftClaimed, true);
        return;
    }
    // The loop goes on after a match, so a name listed for two slots opens both.
    for (std::size_t k = 0; k < collectItemName.size(); ++k) {
        SubAchievementItem* slot = collectItem[k].Get();
        if (collectItemName[k] != itemName || !slot) continue;
        eng::Node* lock = slot->uiLock.Get();
        if (!lock || !lock->activeSelf()) continue;  // already open: an item owned again counts once
        lock->SetActive(false);
        ++openItemCount;
        CheckCollectRewardReady();
    }
}

void AchievenmentItem::LoadModelImg(const std::string& pictureKey) {
    pendingModelImg_ = pictureKey;
    OnEnable();
}

void AchievenmentItem::OnEnable() { rewards::LoadPictureWhenShown(*this, characterImg, pendingModelImg_); }

// Nothing is paid here. The manager looks at the stored state, so a second click on the same gift
// finds -1 and pays nothing.
void AchievenmentItem::OnClickClaimPlaytimeReward() {
    Show(playTimeGiftReady, false);
    Show(playTimeGiftClaimed, true);
    sendNotiClaimReward.Invoke(topicIndex, WhatIsAchievementReward::PlayTime);
}

// Works like the play time claim, but the kind sent makes the manager use the item states and the
// item gift.
void AchievenmentItem::OnClickClaimItemReward() {
    Show(collectItemGiftReady, false);
    Show(collectItemGiftClaimed, true);
    sendNotiClaimReward.Invoke(topicIndex, WhatIsAchievementReward::ItemCollect);
}

// ---- The manager

void AchievementManager::AchievementGetData(UserData& record, GamePlayManager& game) {
    // Dropping the earlier subscriptions first keeps a repeated call from counting and claiming
    // each gift twice.
    AchievenmentItem::sendNotiHadReward.Unsubscribe(hadReward_);
    AchievenmentItem::sendNotiClaimReward.Unsubscribe(claimReward_);
    eng::Ref<AchievementManager> self(this);
    hadReward_ = AchievenmentItem::sendNotiHadReward.Subscribe(eng::Ref<eng::Object>(this), [self] {
        if (AchievementManager* m = self.Get()) m->AddReward();
    });
    claimReward_ = AchievenmentItem::sendNotiClaimReward.Subscribe(
        eng::Ref<eng::Object>(this), [self](int topic, WhatIsAchievementReward kind) {
            if (AchievementManager* m = self.Get()) m->ClaimReward(topic, kind);
        });
    // The record has to be in place before SpawnAchievement, which returns without making rows if
    // it is missing.
    userData = &record;
    gamePlayManager = &game;
    SpawnAchievement();
}

void AchievementManager::OnDisable() {
    // The events are static and outlive this manager, so it has to take its handlers off itself.
    AchievenmentItem::sendNotiHadReward.Unsubscribe(hadReward_);
    AchievenmentItem::sendNotiClaimReward.Unsubscribe(claimReward_);
    hadReward_ = claimReward_ = 0;
}

void AchievementManager::SpawnAchievement() {
    eng::Node* parent = achievementParent.Get();
    if (!achievementData || !achievementPrefap || !parent || !userData) return;
    const auto& unlocked = userData->topicUnlockList;
    const auto& list = achievementData->achievements;
    // Stops at the shorter list: with 10 achievements and 8 play time states, 8 rows are made.
    for (std::size_t i = 0; i < list.size() && i < userData->achievementPlayTimeStates.size(); ++i) {
        // The unlock list holds topic indices, not flags. The same index is given to the row and
        // comes back with its claim.
        const bool open = std::find(unlocked.begin(), unlocked.end(), static_cast<int>(i)) != unlocked.end();
        eng::Node& row = world().Instantiate(*achievementPrefap, parent);
        row.SetLocalScale(1.0f);
        (open ? activeAchi : deActiveAchi).emplace_back(&row);
        if (AchievenmentItem* item = row.Get<AchievenmentItem>())
            item->AchievenmentItemLoadData(*userData, list[i], static_cast<int>(i),
                                           userData->achievementPlayTimeStates[i], !open);
    }
    // Unlocked topics first, each group in the achievements' order.
    int position = 0;
    // The position runs on from one group to the next: of topics 0 to 3 with 1 and 3 unlocked, the
    // order becomes 1, 3, 0, 2.
    for (auto* group : {&activeAchi, &deActiveAchi}) {
        for (auto& row : *group)
            if (eng::Node* n = row.Get()) n->SetSiblingIndex(position++);
        if (group == &activeAchi) spawnActiveAchiDone = true;
    }
}

void AchievementManager::AddReward() {
    // Counts gifts, not rows: a row with both gifts ready adds 2, and each paid claim takes 1 off.
    ++rewardCount;
    CheckingReward();
}

void AchievementManager::CheckingReward() {
    if (eng::Node* badge = noti.Get()) badge->SetActive(rewardCount > 0);
}

void AchievementManager::ClaimReward(int topicIndex, WhatIsAchievementReward whatIsReward) {
    if (!userData || !achievementData || topicIndex < 0 ||
        static_cast<std::size_t>(topicIndex) >= achievementData->achievements.size())
        return;
    const auto index = static_cast<std::size_t>(topicIndex);
    const bool play = whatIsReward == WhatIsAchievementReward::PlayTime;
    // A reference, so the -1 written below goes into the record itself and is part of the save.
    auto& states = play ? userData->achievementPlayTimeStates : userData->achievementItemColectStates;
    if (index >= states.size() || states[index] == -1) return;  // each gift is paid once
    const Achievement& achievement = achievementData->achievements[index];
    // Marked before the payout, so a claim of the same gift raised meanwhile would stop at the
    // check above.
    states[index] = -1;
    --rewardCount;
    CheckingReward();

    GamePlayManager* game = gamePlayManager.Get();
    const auto& gift = (play ? achievement.giftPlayTime : achievement.giftCollectItem).itemRewardInDays;
    rewards::PayRewards(gift, *userData, game ? game->uiManager.Get() : nullptr, "AchievementReward");
    rewards::SaveRecord(game);  // claimed and paid in one save
    if (eng::Node* cards = itemRewardParent.Get(); cards && itemRewardPrefap) {
        // Only this claim's rewards: an earlier claim's cards go first. Items show their own icon.
        Utils::DestroyAllChild(*cards);
        rewards::AddRewardCards(*itemRewardPrefap, *cards, gift, "Diamonds", true);
    }
    // Both events carry this text; a topic named "Cats" gives "unlock_by_Cats". The item gift is
    // logged as achievement_ads_unlock, with unlock_by telling that collecting items earned it.
    const std::string topic = "unlock_by_" + achievement.topicName;
    if (play)
        GAManager::LogEvent("achievement_claim", "topic", topic);
    else
        GAManager::LogEvent("achievement_ads_unlock",
                            {{"topic", topic}, {"unlock_by", "unlock_by_ItemCollect"}});
    // Comes last, so the popup opens with this claim's cards already in place.
    if (eng::Node* popup = uiPopupReward.Get()) popup->SetActive(true);
}

void AchievementManager::OnClickCloseReward() {
    // Only hides the popup; the cards stay until the next claim clears them.
    if (eng::Node* popup = uiPopupReward.Get()) popup->SetActive(false);
}

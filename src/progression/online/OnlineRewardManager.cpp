/*
 * Runs the staged gifts from countdown to payout around one due time, one polling flag and two
 * saved values: the stage index and whether its wait is over. `OnlineRewardGetData` has to come
 * first, since it supplies the record and controller that the other steps read. `FixedUpdate` then
 * polls the clock until `ReadyToClaim` opens the claim, and a successful ad leads through
 * `OnClickClaim` to `ClickClaimReward`. The routine `ResetWhenClosePopup` loads the next stage
 * once the gift screen is closed, which starts the cycle again. A stage of -1 means that every
 * stage has been claimed.
 */
#include "progression/online/OnlineRewardManager.h"

#include <fmt/format.h>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "foundation/defs/OnlineRewardData.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"
#include "progression/rewards/RewardPayout.h"
#include "progression/rewards/RewardRules.h"
#include "services/analytics/GAManager.h"

eng::Ref<OnlineRewardManager> OnlineRewardManager::Instance;

namespace {

// An empty reference is skipped, so callers can pass optional widgets without testing them first.
void Show(const eng::Ref<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

constexpr const char* kPlacement = "Watch Claim Online Rewardd";
constexpr const char* kRubyCaption = "Diamond";

}  // namespace

void OnlineRewardManager::Awake() {
    // A home scene built while the last one is still on its way out takes over from it.
    if (!Instance || Instance->node().scene() != node().scene()) Instance = this;
}

eng::DateTime OnlineRewardManager::WallNow() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
}

void OnlineRewardManager::Save() { rewards::SaveRecord(gamePlayManager.Get()); }

// Each part is converted and cut to whole milliseconds on its own, then added in turn. For 0
// hours, 1.5 minutes and 10 seconds the result is 90,000 + 10,000 = 100,000 ms after
// `currentDatetime`.
eng::DateTime OnlineRewardManager::AddedTime(eng::DateTime currentDatetime, float hours, float minutes,
                                             float second) {
    using Ms = std::chrono::duration<double, std::milli>;
    auto add = [](eng::DateTime t, double ms) {
        return t + std::chrono::duration_cast<std::chrono::milliseconds>(Ms(ms));
    };
    eng::DateTime t = add(currentDatetime, hours * 3'600'000.0);
    t = add(t, minutes * 60'000.0);
    return add(t, second * 1'000.0);
}

void OnlineRewardManager::OnlineRewardGetData(UserData& record, GamePlayManager& game) {
    // Only the address is kept, so the record must outlive this component's use of it. Both
    // pointers are set before the two loads below, which read them.
    userData = &record;
    gamePlayManager = &game;
    LoadRewardCountDownTime();
    LoadRewardItem(record.onlineRewardSessionIndex);
}

// Works out when the current stage is due and starts the polling in `FixedUpdate`. Without a
// record or a table, or with a stage outside the table, the due time and the polling flag stay as
// they were.
void OnlineRewardManager::LoadRewardCountDownTime() {
    if (!userData || !onlineRewardData) return;
    const int stage = userData->onlineRewardSessionIndex;
    const auto& stages = onlineRewardData->onceOnlineReward;
    // The sign is tested before the cast, because -1 (all claimed) would turn into a huge unsigned
    // index.
    if (stage < 0 || static_cast<std::size_t>(stage) >= stages.size()) return;
    GamePlayManager* game = gamePlayManager.Get();
    GameManager* manager = game ? game->gameManager.Get() : nullptr;
    // The manager's `requireTime` is the moment the wait began, while this class's own
    // `requireTime` is the moment it ends.
    const eng::DateTime start = manager ? manager->requireTime : WallNow();
    const auto& wait = stages[static_cast<std::size_t>(stage)].rewardTime;
    // With a start of 10:00:00 and a wait of {0, 5, 0} the stage is due at 10:05:00. If the wait
    // was already served, the due time is the start itself, so once that has passed the next
    // `FixedUpdate` goes straight to `ReadyToClaim`.
    requireTime = userData->onlineCountdownDone ? start : AddedTime(start, wait[0], wait[1], wait[2]);
    triggerShowLoadingTime = true;
}

// Handles three cases in turn: -1 shows the all-claimed view, an index outside the table only
// hides the claim button and stops the polling, and a valid stage gets its titles and cards.
void OnlineRewardManager::LoadRewardItem(int stage) {
    ShowStageMarks(stage);
    const std::size_t count = onlineRewardData ? onlineRewardData->onceOnlineReward.size() : 0;
    if (stage == -1) {
        Show(uiClaimAll, true);
        if (countDownTimeTmpPopup) countDownTimeTmpPopup->node().SetActive(false);
        Show(tmpClaimIn, false);
        Show(btnClaim, false);
        // Nothing is left to count down to: the home button shows its own caption again.
        if (countDownTimeTmpHome) countDownTimeTmpHome->node().SetActive(false);
        if (eng::Node* home = countDownTimeTmpHome ? countDownTimeTmpHome->node().parent() : nullptr)
            if (eng::Node* caption = home->Find("caption")) caption->SetActive(true);
        return;
    }
    // A missing table counts as zero stages, so this test also guarantees that `onlineRewardData`
    // is set where the cards are built below.
    if (stage < 0 || static_cast<std::size_t>(stage) >= count) {
        Show(btnClaim, false);
        triggerShowLoadingTime = false;
        return;
    }
    Show(uiClaimAll, false);
    // Stages count from 0 and the titles from 1: stage 2 puts "get reward 3" in `title1` and "get
    // reward 2" in `title2`.
    if (title1) title1->text = fmt::format("get reward {0}", stage + 1);
    if (title2) title2->text = fmt::format("get reward {0}", stage);
    if (eng::Node* cards = itemParent.Get(); cards && itemPrefab) {
        GamePlayManager* game = gamePlayManager.Get();
        // The previous stage's cards leave first; otherwise each load would add its cards to
        // theirs.
        rewards::TakeCardsAway(*cards, game ? game->deleteHolder.Get() : nullptr);
        rewards::AddRewardCards(
            *itemPrefab, *cards,
            onlineRewardData->onceOnlineReward[static_cast<std::size_t>(stage)].itemInOnlineReward,
            kRubyCaption);
    }
}

void OnlineRewardManager::ShowStageMarks(int stage) {
    for (std::size_t i = 0; i < stageMarks.size(); ++i) {
        eng::Node* mark = stageMarks[i].Get();
        if (!mark) continue;
        // At stage 2 marks 0 and 1 are done, mark 2 is current and later marks are neither. At -1
        // all marks are done and none is current, as no index equals -1.
        const bool done = stage == -1 || static_cast<int>(i) < stage;
        if (eng::Node* n = mark->Find("done")) n->SetActive(done);
        if (eng::Node* n = mark->Find("current")) n->SetActive(static_cast<int>(i) == stage);
    }
}

void OnlineRewardManager::FixedUpdate() {
    if (!triggerShowLoadingTime) return;
    const auto remaining = requireTime - WallNow();
    if (remaining > std::chrono::milliseconds(0)) {
        const std::string text = rewards::CountdownText(remaining);
        // Labels that are not showing are left alone; a label that appears later gets its text on
        // the next step.
        for (eng::ui::Text* label : {countDownTimeTmpHome.Get(), countDownTimeTmpPopup.Get()})
            if (label && label->node().activeInHierarchy()) label->text = text;
        return;
    }
    // Cleared first so that `ReadyToClaim`, which writes a save, runs once for a countdown and not
    // on every fixed step.
    triggerShowLoadingTime = false;
    ReadyToClaim();
}

void OnlineRewardManager::ReadyToClaim() {
    Show(rewardReady, true);
    Show(btnClaim, true);
    if (countDownTimeTmpPopup) countDownTimeTmpPopup->node().SetActive(false);
    Show(tmpClaimIn, false);
    if (countDownTimeTmpHome) countDownTimeTmpHome->text = "CLAIM!";
    if (!userData) return;
    // The ad callback in `OnClickClaim` pays only while this flag is set, and saving it now keeps
    // the stage due after a relaunch.
    userData->onlineCountdownDone = true;
    Save();
}

void OnlineRewardManager::OnClickClaim() {
    GamePlayManager* game = gamePlayManager.Get();
    if (!game) return;
    // The ad can finish after this component is gone, so the callback holds a reference and tests
    // it before use.
    eng::Ref<OnlineRewardManager> self(this);
    game->ShowRewardedAd(kPlacement, eng::Ref<eng::Object>(this), [self] {
        OnlineRewardManager* m = self.Get();
        // A stage is paid once, and only when it is due: a second success for one claim pays nothing.
        if (!m || !m->userData || !m->userData->onlineCountdownDone || m->justClaimReward) return;
        // The stage is read when the ad succeeds, not when the button was tapped.
        const int stage = m->userData->onlineRewardSessionIndex;
        const std::size_t count = m->onlineRewardData ? m->onlineRewardData->onceOnlineReward.size() : 0;
        if (stage < 0 || static_cast<std::size_t>(stage) >= count) return;
        m->ClickClaimReward(stage);
    });
}

void OnlineRewardManager::ClickClaimReward(int stage) {
    if (!userData || !onlineRewardData || stage < 0 ||
        static_cast<std::size_t>(stage) >= onlineRewardData->onceOnlineReward.size())
        return;
    // Refers to the table entry being paid, so it still names this claim's rewards after the index
    // in the record moves on.
    const OnceOnlineReward& claimed = onlineRewardData->onceOnlineReward[static_cast<std::size_t>(stage)];
    GamePlayManager* game = gamePlayManager.Get();
    eng::Node* holder = game ? game->deleteHolder.Get() : nullptr;
    if (eng::Node* cards = itemParent.Get()) rewards::TakeCardsAway(*cards, holder);

    // The next stage, its wait not yet run, goes into the same save that pays this one: quitting
    // right after a claim neither pays it twice nor makes the next stage due at once.
    const int count = static_cast<int>(onlineRewardData->onceOnlineReward.size());
    // With four stages, claiming stage 2 stores 3, and claiming stage 3 stores -1 because 4 is
    // past the end.
    userData->onlineRewardSessionIndex = stage + 1 < count ? stage + 1 : -1;
    userData->onlineCountdownDone = false;
    const std::vector<std::string> items = rewards::PayRewards(
        claimed.itemInOnlineReward, *userData, game ? game->uiManager.Get() : nullptr, "OnlineReward");
    Save();
    // Listeners hear of the items only after the save, when the record already holds the payment.
    for (const std::string& name : items) sendNotiUnlockItem.Invoke(name);
    // The label carries only the minutes element of the wait; hours and seconds do not enter it.
    Tovan::Firebase::Analytics::GAManager::LogEvent(
        "online_reward_ads_unlock", "count_down_time",
        fmt::format("count_down_time_{0}_minute", rewards::ShortFloat(claimed.rewardTime[1])));

    // The next wait starts at the claim. The routine computes the due time from this moment later
    // on, so time spent before the screen closes counts towards the wait.
    if (GameManager* manager = game ? game->gameManager.Get() : nullptr) manager->requireTime = WallNow();
    // Set before the routine starts, because the routine's wait condition needs it. Until the
    // routine clears it, further ad successes pay nothing.
    justClaimReward = true;
    StartRoutine(ResetWhenClosePopup(this));
    if (UIManager* ui = game ? game->uiManager.Get() : nullptr)
        ui->OnClickOnlineReward(false);
    else
        Show(uiOnlineReward, false);
    for (eng::ui::Text* title : {title1.Get(), title2.Get()})
        if (title) title->text = fmt::format("get reward {0}", stage + 1);
    if (eng::Node* cards = rewardItemContain.Get(); cards && itemPrefab) {
        // Only this claim's rewards: an earlier claim's cards go first.
        rewards::TakeCardsAway(*cards, holder);
        rewards::AddRewardCards(*itemPrefab, *cards, claimed.itemInOnlineReward, kRubyCaption);
    }
    Show(rewardPopup, true);
}

eng::Routine OnlineRewardManager::ResetWhenClosePopup(eng::Ref<OnlineRewardManager> self) {
    OnlineRewardManager* m = self.Get();
    Show(m->btnClaim, false);
    Show(m->imgClaimed, true);
    // Waits on the gift screen `uiOnlineReward`, not on `rewardPopup`; a missing screen counts as
    // closed.
    co_await eng::WaitUntil([m] {
        eng::Node* popup = m->uiOnlineReward.Get();
        return m->justClaimReward && !(popup && popup->activeSelf());
    });
    // The reset comes first because it shows the countdown labels again, and `LoadRewardItem`
    // hides them when the stage is -1. In the other order they would stay visible after the last
    // claim.
    m->ResetOnlineReward();
    if (m->userData) m->LoadRewardItem(m->userData->onlineRewardSessionIndex);
    m->LoadRewardCountDownTime();
    // Cleared only after the next stage is in place, so no claim can be paid halfway through the
    // change.
    m->justClaimReward = false;
    Show(m->imgClaimed, false);
}

// Puts the widgets back into their waiting look. The cleared flag also makes the following
// `LoadRewardCountDownTime` apply the stage's full wait.
void OnlineRewardManager::ResetOnlineReward() {
    Show(rewardReady, false);
    if (countDownTimeTmpPopup) countDownTimeTmpPopup->node().SetActive(true);
    Show(tmpClaimIn, true);
    if (countDownTimeTmpHome) countDownTimeTmpHome->node().SetActive(true);
    if (!userData) return;
    userData->onlineCountdownDone = false;
    Save();
}

// Closing goes through the UI manager when one can be reached; hiding the node directly is the
// fallback.
void OnlineRewardManager::OnClickClose() {
    GamePlayManager* game = gamePlayManager.Get();
    if (UIManager* ui = game ? game->uiManager.Get() : nullptr)
        ui->OnClickOnlineReward(false);
    else
        Show(uiOnlineReward, false);
}

void OnlineRewardManager::OnClickCloseReward() { Show(rewardPopup, false); }

void OnlineRewardManager::UnlockEffect(int id, EffectType type) {
    if (!userData) return;
    rewards::UnlockEffect(*userData, id, type);
    Save();
}

void OnlineRewardManager::SendNotiHadReward(const std::string& itemName) {
    sendNotiUnlockItem.Invoke(itemName);
}

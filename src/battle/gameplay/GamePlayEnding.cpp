// The battle's end: the summary, the win screen, the ruby payout, the model offer, the topic progress
// and the ways out of the scene.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "battle/character/Bot2.h"
#include "battle/character/Player.h"
#include "battle/gameplay/BattleRules.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/ui/UIManager.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/NodeTweens.h"
#include "foundation/flow/GameManager.h"
#include "platform/Attribution.h"
#include "platform/Port.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/NativeTraveling.h"
#include "services/analytics/GAManager.h"

using Tovan::Firebase::Analytics::GAManager;

void GamePlayManager::SummaryGamePlaySession() {
    // Once a battle: at its time, or just before the win screen when the player gets there first.
    if (summaryDone_ || !userData) return;
    // Raised before any counter moves, because WinHandle calls this method again even when the
    // summary has already run. ReplayTopic also reads it to know whether playTime has to be taken
    // back.
    summaryDone_ = true;
    world().timers().Cancel(summaryTimer_);
    UserData& save = *userData;
    // 1.
    if (save.youJustUnlockTopic) {
        // The unlock flag is used up here and turned into the one that makes the next battle live
        // in StartGame. The basic topic stays where it is, as this battle did not play it.
        save.youJustUnlockTopic = false;
        save.youJustPlaySpecialTopic = true;
    } else {
        ++save.currentBasicTopic;
        summaryRaisedBasicTopic_ = true;
    }
    // 2.
    if (auto* ads = world().FindComponent<MyAdController>(true)) ads->ToggleBanner(false);
    // 3.
    if (save.playTime == 1) CheckPoint(1, 9);
    // Pairs with the number StartGame logged. With the counter at 2 the start logged 12 and the
    // end logs 13; the next battle gives 14 and 15.
    if (save.logStartGameCheckPoint != 0) CheckPoint(1, save.logStartGameCheckPoint + 11);
    // 4.
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
    // Milliseconds turned into fractional seconds, so 83456 ms is reported as 83.456.
    const double played = std::chrono::duration<double>(now - startGameTime).count();
    GAManager::LogEvent("level_complete",
                        {{"level", topic.topicName}, {"timeplayed", fmt::format("{0}", played)}});
    // Straight to the attribution service: unlike the ad events, the level event does not wait for the
    // service's start-up to have finished.
    platform::Get<platform::Attribution>(world()).SendEvent("af_level_achieved", {});
    if (NativeTraveling* native = NativeTraveling::Instance.Get()) native->TurnOffNative();
    // 5.
    if (save.playTime == 1) {
        save.showSuggestCustom = true;
        Save();
    }
    // 6.
    ++save.playTime;
    // A negative topic id turns into a huge index and fails the range check. An entry of -1 is
    // left alone, since counting it up would make it 0 and start it counting again.
    const auto topicIndex = static_cast<std::size_t>(topic.topicID);
    if (topicIndex < save.achievementPlayTimeStates.size() &&
        save.achievementPlayTimeStates[topicIndex] != -1)
        ++save.achievementPlayTimeStates[topicIndex];
    // 7.
    const bool won = playerWon();
    // At ruby level 3 a win gives 30 + 200 = 230 and a loss 30. The amount is held here and
    // reaches the balance through PayRubies.
    sessionRuby = RubyReward(won, save.bonusRubyCost);
    // 8. A win's counters are saved by the win screen's save.
    if (!won) {
        Save();
        if (uiManager) uiManager->ShowUILost();
        GAManager::LogEvent("level_fail", "level", topic.topicName);
    }
    // 9.
    if (uiManager) uiManager->ShowRuby();
    if (gameManager) ++gameManager->playCount;
}

void GamePlayManager::WinHandle() {
    if (!userData || !scoreManager) return;
    // Must come first: it counts the battle that the Save below stores, and it sets sessionRuby
    // from playerWon(), which the next step replaces with the winning amount.
    SummaryGamePlaySession();
    UserData& save = *userData;
    sessionRuby = RubyReward(true, save.bonusRubyCost);
    if (uiManager) {
        uiManager->ThrowUIWinData(std::to_string(scoreManager->PlayerScore()), sessionRuby);
        uiManager->ShowUIWin();
    }
    save.newStar += scoreManager->PlayerScore() + (player ? player->PetBonusStar() : 0) + bonusStar;
    ++save.playWinTime;
    Save();
}

void GamePlayManager::GetStarReward() {
    if (!userData || !scoreManager) return;
    // Adds the same sum as WinHandle, on top of whatever newStar holds already. There is no guard
    // against a second call, so each call adds the stars again.
    userData->newStar += scoreManager->PlayerScore() + (player ? player->PetBonusStar() : 0) + bonusStar;
    Save();
}

// ---- Ruby payout

int GamePlayManager::GetExactlyRubyReward(int rank, int level) {
    // An odd rank gets the 200 bonus and an even one does not: rank 1 at level 3 gives 230, rank 2
    // gives 30.
    return 10 * level + (rank % 2 != 0 ? 200 : 0);
}

void GamePlayManager::GetRuby() {
    PayRubies(static_cast<float>(sessionRuby), 10);
    GAManager::VirtualCurrencyEarn("ruby", sessionRuby, "levelCompleted");
}

void GamePlayManager::GetRubyReward(float multiplier) {
    PayRubies(static_cast<float>(sessionRuby) * multiplier, 15);
    GAManager::VirtualCurrencyEarn("ruby", 2 * sessionRuby, "levelCompletedRewardAds");
    GAManager::LogEvent("ads_xGold");
}

// Splits `total` evenly over the icons and credits each share when its icon reaches the wallet. A
// total of 230 over 10 icons is 23 an icon. Until then the shares are counted in rubiesInFlight_,
// so that CreditInFlightRubies can pay them if the scene ends first.
void GamePlayManager::PayRubies(float total, int icons) {
    if (!userData || icons <= 0) return;
    const float share = total / static_cast<float>(icons);
    if (!rubyPrefab || !spawnPos) {
        // No icon to fly: the reward lands at once.
        userData->currentRuby += total;
        Save();
        if (uiManager) uiManager->RenderRuby(userData->currentRuby);
        return;
    }
    for (int i = 0; i < icons; ++i) {
        rubiesInFlight_ += share;
        eng::Node& ruby = world().Instantiate(*rubyPrefab, spawnPos.Get());
        ruby.SetLocalPosition({0, 0, 0});
        const auto bend = IconBend(world().cosmeticRandom(), glm::vec3(0), kCanvasUnitsPerUnit);
        wayPoints[0] = bend[0];
        wayPoints[1] = bend[1];
        // Later icons fly faster: the first takes 0.75 s for each of its two legs, the tenth 0.39
        // s and the fifteenth 0.19 s. The time drops below zero from the twentieth icon on, which
        // limits how many one payout can use.
        const float seconds = 0.75f - static_cast<float>(i) / 25.0f;
        eng::Ref<eng::Node> self(&ruby);
        eng::Ref<eng::Node> wallet = walletPos;
        eng::Ref<GamePlayManager> battle(this);
        // Each icon remembers the round it was launched in, for comparison on landing.
        const int round = creditRound_;
        eng::tween::LocalPath(ruby, {wayPoints[0], wayPoints[1]}, seconds).OnComplete([=] {
            // If the icon has gone before its second leg, its share stays in rubiesInFlight_ and
            // is paid by CreditInFlightRubies.
            if (!self) return;
            // The wallet's place is read now, not at launch, so the icon heads for where it
            // currently stands. Without a wallet it stays put and still pays.
            const glm::vec3 to = wallet ? wallet->position() : self->position();
            eng::tween::Move(*self, to, seconds).OnComplete([=] {
                GamePlayManager* g = battle.Get();
                // Rubies credited early, as the scene was left, are not credited again on arrival.
                if (g && g->creditRound_ == round) {
                    g->rubiesInFlight_ -= share;
                    g->userData->currentRuby += share;
                    g->Save();
                    if (g->uiManager) g->uiManager->RenderRuby(g->userData->currentRuby);
                    g->PlaySound(ClipName::AddRuby);
                }
                if (self) self->world().Destroy(*self);
            });
        });
    }
}

void GamePlayManager::CreditInFlightRubies() {
    // Running this again is harmless, as the amount is 0 after the first call. That matters
    // because GoToScene, OnDestroy and OnApplicationQuit may each call it for the same battle.
    if (!userData || rubiesInFlight_ <= 0) return;
    userData->currentRuby += rubiesInFlight_;
    spdlog::info("GamePlayManager: {} rubies still flying are credited", rubiesInFlight_);
    rubiesInFlight_ = 0;
    // Icons launched before this no longer match the round, so on landing they are removed without
    // paying a second time.
    ++creditRound_;
    Save();
}

void GamePlayManager::OnDestroy() { CreditInFlightRubies(); }

void GamePlayManager::OnApplicationQuit() { CreditInFlightRubies(); }

// ---- Model offer

void GamePlayManager::GotoStep4() { LoadGetModelReward(); }

void GamePlayManager::LoadGetModelReward() {
    if (!userData || !allModelData) {
        SummaryGamePlaySessionDone();
        showUIDone = true;
        return;
    }
    bool fromFixedList = false;
    eng::Random& random = world().random();
    const int model = ModelOfferFor(
        *userData, *allModelData, [&random](int a, int b) { return random.Range(a, b); }, fromFixedList);
    // Covers both -1 for no offer and an id from the fixed list that has no model. With no popup
    // to wait for, the way out starts at once and showUIDone releases PlayNextMapSound.
    if (model < 0 || static_cast<std::size_t>(model) >= allModelData->modelData.size()) {
        SummaryGamePlaySessionDone();
        showUIDone = true;
        return;
    }
    if (uiManager) uiManager->ShowPopupGetModel(allModelData->modelData[static_cast<std::size_t>(model)]);
    // The offer is recorded when it is shown, not when it is claimed. A model that is turned down
    // still counts as the last one and still moves the fixed list on.
    userData->lastSuggestModel = model;
    if (fromFixedList) ++userData->suggestModelCount;
    Save();
}

void GamePlayManager::ClaimModelReward(int modelId) {
    if (!userData) return;
    if (modelId >= 0 && static_cast<std::size_t>(modelId) < userData->activeModel.size()) {
        userData->activeModel[static_cast<std::size_t>(modelId)] = 1;
        userData->currentModel = modelId;
    }
    Save();
    LoadPlayerModel(true);
    SummaryGamePlaySessionDone();
    showUIDone = true;
}

void GamePlayManager::PlayNextMapSound() {
    struct Waiter {
        // A static function with a Ref parameter, because parameters are copied into the
        // coroutine's frame and last through the wait. A lambda's captures would live only as long
        // as the lambda itself.
        static eng::Routine Run(eng::Ref<GamePlayManager> self) {
            GamePlayManager* g = self.Get();
            co_await eng::WaitUntil([g] { return g->showUIDone; });
            self->PlaySound(ClipName::UnlockNewMap);
        }
    };
    StartRoutine(Waiter::Run(this));
}

void GamePlayManager::DelayTurnOffNative(float delay) {
    world().timers().After(eng::Ref<eng::Object>(this), delay, [] {
        // The instance is looked up when the timer fires, since the one present at the call may be
        // gone by then.
        if (NativeTraveling* native = NativeTraveling::Instance.Get()) native->TurnOffNative();
    });
}

void GamePlayManager::DelayTurnOnNative(float delay) {
    world().timers().After(eng::Ref<eng::Object>(this), delay, [] {
        if (NativeTraveling* native = NativeTraveling::Instance.Get()) {
            native->TurnOnNative();
            native->HomeSceneTraveling(1);
        }
    });
}

void GamePlayManager::CompareDone() {
    SummaryGamePlaySessionDone();
    showUIDone = true;
}

void GamePlayManager::CameraStartShowEventStep4() { CompareDone(); }

// ---- Way out

namespace {
/// The next special topic: position `topicUnlockIndex` of the unlock list, starting over past its end.
int NextSpecialTopic(UserData& save, const TopicData& topics, int& k) {
    k = save.topicUnlockIndex;
    // With three entries, index 3 starts over at 0. An empty list also comes through here and then
    // returns -1, so a caller must check the result before using it.
    if (k >= static_cast<int>(topics.unlockTopic.size())) {
        k = 0;
        save.topicUnlockIndex = 0;
    }
    if (topics.unlockTopic.empty()) return -1;
    return topics.unlockTopic[static_cast<std::size_t>(k)];
}
}  // namespace

void GamePlayManager::SummaryGamePlaySessionDone() {
    if (!userData || wayOutDone_) return;
    // Several endings lead here, such as a claimed model and CompareDone. Without this flag a
    // second call would move the topic progress twice for one battle.
    wayOutDone_ = true;
    UserData& save = *userData;
    if (gameManager) gameManager->justPlayGame = true;
    Save();
    // The live battle has used up the flag; left set, it would make the next battle live as well.
    if (isLiveGame) save.youJustPlaySpecialTopic = false;
    if (!isLiveGame && !isSpecialGame && !isReplayGame) {
        int k = 0;
        const int u = topicData ? NextSpecialTopic(save, *topicData, k) : -1;
        // A missing topicData gives -1 above, so this test also protects the access below. When
        // the topic is not found, no progress is shown or stored.
        if (u >= 0 && static_cast<std::size_t>(u) < topicData->topics.size()) {
            const Topic& target = topicData->topics[static_cast<std::size_t>(u)];
            // A special topic takes two ordinary battles: the first finds progress 0, shows 50 and
            // stores 1; the second finds 1, shows 100 and unlocks.
            const bool unlock = save.openTopicProgress == 1;
            if (uiManager)
                uiManager->ShowUINextTopicProgress(unlock ? 100.0f : 50.0f, target.hideImage,
                                                   target.progressImage, target.topicImage, target.topicName);
            if (unlock) {
                save.topicUnlockList.push_back(u);
                save.youJustUnlockTopic = true;
                // Stores k + 1, where k has already been wrapped. The new value may equal the
                // list's size, and NextSpecialTopic starts over when it reads that.
                save.topicUnlockIndex = k + 1;
                save.openTopicProgress = 0;
            } else {
                save.openTopicProgress = 1;
            }
        }
        Save();
        return;
    }
    const bool won = playerWon();
    Save();
    GoToScene(won ? GameManager::kQueenEventScene : GameManager::kHomeScene);
}

void GamePlayManager::UnlockTopicByAds() {
    if (!userData || !topicData) return;
    UserData& save = *userData;
    int k = 0;
    const int u = NextSpecialTopic(save, *topicData, k);
    if (u < 0) return;
    save.topicUnlockList.push_back(u);
    // Moves the basic topic on only if no unlock is waiting, so a second unlock before the next
    // battle does not move it again.
    if (!save.youJustUnlockTopic) ++save.currentBasicTopic;
    save.youJustUnlockTopic = true;
    save.topicUnlockIndex = k + 1;
    save.openTopicProgress = 0;
    ++save.playTime;
    Save();
}

void GamePlayManager::ReplayTopic() {
    if (!userData) return;
    UserData& save = *userData;
    // Only what this battle's summary raised is lowered again: a special topic's battle never raised
    // the basic topic, and a replay must not drive it below where it stood.
    if (summaryRaisedBasicTopic_ && !save.youJustUnlockTopic) --save.currentBasicTopic;
    // Cleared so that another call cannot lower the basic topic a second time.
    summaryRaisedBasicTopic_ = false;
    if (isSpecialGame) {
        // Reverses the exchange of flags made by the summary, so the replayed battle counts as a
        // special topic again.
        save.youJustUnlockTopic = true;
        save.youJustPlaySpecialTopic = false;
    }
    if (isLiveGame) save.youJustPlaySpecialTopic = true;
    save.replay = true;
    // The summary may not have run yet when the player asks for a replay; in that case playTime
    // was never raised.
    if (summaryDone_) --save.playTime;
    save.replayTopic = topic.topicID;
    Save();
    GoToScene(GameManager::kHomeScene);
}

void GamePlayManager::CombackHome() {
    GoToScene(userData && userData->youAreQueen ? GameManager::kQueenEventScene : GameManager::kHomeScene);
}

void GamePlayManager::GoCustomize() { GoToScene(GameManager::kCustomizeScene); }

void GamePlayManager::GoQueenEvent() {
    GoToScene(playerWon() ? GameManager::kQueenEventScene : GameManager::kHomeScene);
}

void GamePlayManager::LoseGame() { GoToScene(GameManager::kHomeScene); }

void GamePlayManager::UICallClaimWinReward(int kind, int index, EffectType effectType, int animKind) {
    world().clock().SetTimeScale(1);
    ShowRewardedAd(
        "UI Call Claim Win Reward", eng::Ref<eng::Object>(this),
        [this, kind, index, effectType, animKind] { GrantWinReward(kind, index, effectType, animKind); });
}

// Unlocks the reward, puts it on and saves. Kind 0 is a model, 1 an effect and 2 an animation,
// where a nonzero animKind means the walk and zero the win pose. A negative index becomes huge as
// `i` and fails the range checks.
void GamePlayManager::GrantWinReward(int kind, int index, EffectType effectType, int animKind) {
    if (!userData) return;
    UserData& save = *userData;
    const auto i = static_cast<std::size_t>(index);
    if (kind == 2 && animKind != 0) {
        if (i < save.walkAnimState.size()) save.walkAnimState[i] = 1;
        save.currentWalkAnim = index;
        LoadPlayerAnim();
    } else if (kind == 2) {
        if (i < save.winAnimState.size()) save.winAnimState[i] = 1;
        save.currentWinAnim = index;
        if (player) player->CharacterChangeWinAnim(fmt::format("Win {0}", index));
    } else if (kind == 1) {
        ClaimInGameReward(GamePlayRewardItem::EFFECT, index, effectType);  // puts the effects on again
    } else if (kind == 0) {
        if (i < save.activeModel.size()) save.activeModel[i] = 1;
        save.currentModel = index;
        LoadPlayerModel(true);
    }
    Save();
}

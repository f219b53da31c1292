// The home load, the topic hand-over, the map banner, the upgrades, the player's look and the start of
// a battle.

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/BattleRules.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/GamePlaySound.h"
#include "battle/gameplay/ItemManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/map/MapManager.h"
#include "battle/photo/ScreenshotHandler.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/MapBanner.h"
#include "battle/widgets/UINextConceptHome.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/sound/SoundManager.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/daily/DailyRewardManager.h"
#include "progression/online/OnlineRewardManager.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/NativeTraveling.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/GAManager.h"
#include "services/analytics/LogFirebaseManager.h"

using Tovan::Firebase::Analytics::GAManager;

// ---- Shared steps

bool GamePlayManager::ShowRewardedAd(const std::string& placement, eng::Ref<eng::Object> owner,
                                     std::function<void()> success) {
    Tovan::AdsManager::AdAction action(owner, std::move(success));
    // When rewardedAds is set it takes the request in place of the ad controller. The caller sees
    // the same result and hands over the same action either way.
    if (rewardedAds) return rewardedAds(placement, std::move(action));
    return MyAdController::Instance().ShowRewardedAd(placement, std::move(action), {});
}

void GamePlayManager::Save() {
    if (gameManager) gameManager->SaveUserData();
}

void GamePlayManager::GoToScene(int sceneIndex) {
    if (!gameManager) return;
    // Rubies still in the air are paid before the scene changes, because their icons may never
    // land. The exits in this class go through here for that reason.
    CreditInFlightRubies();
    // Set before the loading scene starts, as the call below takes no argument to say where to go.
    gameManager->tempSceneIndex = sceneIndex;
    gameManager->StartLoadLoadingScene();
}

void GamePlayManager::CheckPoint(int prefix, int index) {
    if (LogFirebaseManager* log = LogFirebaseManager::instance.Get()) log->LogCheckPoint(prefix, index);
}

void GamePlayManager::Start() {
    if (dressRoomBtn)
        dressRoomBtn->OnClick(eng::Ref<eng::Object>(this),
                              [this] { GoToScene(GameManager::kDressRoomScene); });
    if (instaBtn)
        instaBtn->OnClick(eng::Ref<eng::Object>(this), [this] { GoToScene(GameManager::kPhotoFeedScene); });
}

// ---- Home load

void GamePlayManager::GetData(UserData& record, GameManager& game, Tovan::GameSettings& settings,
                              int popupRewardTime, int popupRewardWinTime, bool popupRewardState) {
    userData = &record;
    gameManager = &game;
    gameSettings = &settings;
    popup_reward_time = popupRewardTime;
    popup_reward_win_time = popupRewardWinTime;
    popup_reward_state = popupRewardState;
    // HomeLoad uses the three pointers without checking them, so they have to be set first. They
    // are addresses of the caller's objects, which must outlive this manager's use of them.
    HomeLoad();
}

void GamePlayManager::HomeLoad() {
    UserData& save = *userData;
    // 1. Connectivity: the poll follows the setting as it stood at the previous home load.
    if (save.checkInternet && uiManager) uiManager->StartCheckingInternet();
    // The connection is taken as present when either the stored setting or the new one is off.
    // This has to be read before the stored value is replaced two lines down.
    if (!save.checkInternet || !gameSettings->check_internet_login_time) hadInternet = true;
    gameManager->justPlayGame = false;
    save.checkInternet = gameSettings->check_internet_login_time;
    Save();

    // 2. The player's model.
    if (characterManager && player) characterManager->GetPlayer(*player, _playerCamera.Get(), this);
    LoadPlayerModel(true);
    LoadPlayerEffect();
    if (player && !characterNameImg.empty()) player->CharacterLoadNameImg(characterNameImg[0]);
    eng::Ref<Player> who = player;
    // The clothing goes on a second after the model is loaded. The timer holds a Ref and checks
    // it, since the player may be gone by then.
    world().timers().After(eng::Ref<eng::Object>(this), 1.0, [who] {
        if (Player* p = who.Get()) p->EquipCustomClothing();
    });

    // 3. The home screen.
    if (uiManager) {
        uiManager->ShowSetting(save.sound, save.music);
        RefreshUpgradeButtons();
        uiManager->RenderUserData(save);
        uiManager->RenderRuby(save.currentRuby);
        if (save.showSuggestCustom) uiManager->ShowSuggestCustomizeUI();
    }
    LoadPlayerAnim();

    // 4. The stars of the last battle have been taken to the queen road (or are given up).
    save.newStar = 0;
    Save();

    // 5-7. The daily calendar, the online gifts and the achievements, each with its home button.
    if (save.playTime >= gameSettings->level_active_daily) {
        if (uiManager) uiManager->ActiveDaily();
        if (DailyRewardManager* daily = dailyRewardManager.Get()) daily->DailyRewardGetData(save, *this);
    }
    // Only the day of the month is compared, and the stored day is replaced before the popup is
    // considered, so the popup is tried on the first home load of a day.
    const int today = DayOfMonth(world().clock().Now());
    if (today != save.dailyLoginDay) {
        save.dailyLoginDay = today;
        // Entries 1 and 6 are read directly, so the list must hold at least seven.
        // enablePopupDaily lives on the game manager and, once raised, stops the popup from being
        // queued again by a later home load.
        if (!gameManager->enablePopupDaily && save.dailyRewardClaimState[1] != 0 &&
            save.dailyRewardClaimState[6] != 3) {
            OpenDailyPopupWhenLoaded();
            gameManager->enablePopupDaily = true;
        }
    }
    if (!save.claimAllReward && save.playTime >= gameSettings->level_active_online) {
        if (uiManager) uiManager->ActiveOnline();
        if (OnlineRewardManager* online = onlineRewardManager.Get()) online->OnlineRewardGetData(save, *this);
    }
    if (uiManager) uiManager->ActiveAchi();
    if (AchievementManager* goals = achievementManager.Get()) goals->AchievementGetData(save, *this);

    // 8. Interstitials unlock a minute after a home load once the player has played enough.
    if (save.playTime >= gameSettings->level_active_inter_ad && !save.activeInterAds) {
        // The unlock time is absolute: at a fixed time of 12.5 it becomes 72.5. activeInterAds is
        // saved with the record, so later loads do not push the time back again.
        Tovan::AdsManager::AdsManager::SetTimeToUnlockInterAd(
            static_cast<float>(world().clock().fixedTime()) + 60.0f);
        save.activeInterAds = true;
        Save();
        spdlog::info("Active Inter Ads: {}", save.activeInterAds ? "True" : "False");
    }

    // 9. The strip towards the next special topic.
    if (uiNextConceptHome) uiNextConceptHome->StartShow();

    // 10. First visits.
    if (save.playTime == 1) {
        if (uiManager) uiManager->ShowUIFirstTime();
        CheckPoint(1, 1);
    }
    if (save.playTime == 2) CheckPoint(1, 11);
}

void GamePlayManager::OpenDailyPopupWhenLoaded() {
    struct Waiter {
        static eng::Routine Run(eng::Ref<GamePlayManager> self) {
            GamePlayManager* g = self.Get();
            // The popup waits for the loading cover to finish. The reference is tested again
            // afterwards because the wait can span many frames.
            co_await eng::WaitUntil([g] { return g->fakeLoadingDone; });
            if (self && self->uiManager) self->uiManager->OnClickDailyReward(true);
        }
    };
    StartRoutine(Waiter::Run(this));
}

// ---- The player's look

void GamePlayManager::LoadPlayerModel(bool loadHair) {
    // The empty list must be turned away here: clamp needs its upper bound to be no lower than 0,
    // and with no models that bound would be -1.
    if (!player || !userData || !allModelData || allModelData->modelData.empty()) return;
    const auto& models = allModelData->modelData;
    // A stored id outside the list still gives a model: with 12 models, 15 becomes 11 and -1
    // becomes 0. The record itself is not corrected.
    const int id = std::clamp(userData->currentModel, 0, static_cast<int>(models.size()) - 1);
    player->CallEquipModel(models[static_cast<std::size_t>(id)], loadHair);
    if (userData->getFirstNameTag && characterManager)
        characterManager->CallCharacterShowName(userData->userName, userData->nameTagPath);
    player->EquipPet(userData->currentPet);
}

void GamePlayManager::LoadPlayerEffect() {
    if (!player || !userData) return;
    const std::pair<EffectType, int> effects[] = {{EffectType::Body, userData->currentEffectBody},
                                                  {EffectType::Blink, userData->currentEffectBlink},
                                                  {EffectType::Foot, userData->currentEffectFoot}};
    for (const auto& [type, id] : effects)
        if (id != -1) player->SpawnEffect(type, EffectKey(type, id));
}

void GamePlayManager::LoadPlayerAnim() {
    if (!player || !userData) return;
    // The idle is fixed, while the other two names follow the record: dance 3 and walk 2 give "Win
    // Dance 3" and "CatWalk 2".
    player->CharacterLoadAnim("Idle 1", fmt::format("Win Dance {0}", userData->currentDanceAnim),
                              fmt::format("CatWalk {0}", userData->currentWalkAnim));
}

// ---- Topic hand-over and map banner

void GamePlayManager::GetTopicData(const Topic* t, std::shared_ptr<const TopicData> topics,
                                   std::shared_ptr<const QueenEventData> queen) {
    // A null `topics` clears the old data, whereas a null `queen` keeps what was there. The topic
    // is copied into the manager, so it can be used for the whole battle without the caller's
    // pointer.
    topicData = std::move(topics);
    if (topicData && t) topic = *t;
    if (queen) queenEventData = std::move(queen);
    if (itemManager && userData) {
        // The item manager gets the topic and the owned names before it is told to load, so the
        // order of these two calls matters.
        itemManager->GetData(topic, uiItemsHolder, uiItemPanel, uiLockItemPanel, *this, itemPos, uiItems,
                             userData->inventoryNameList);
        itemManager->CallLoadItem();
    }
    if (queenEventData && mapManager && topicData) mapManager->SpawnLable(topic, *topicData);
}

void GamePlayManager::ShowMapBanner() {
    // The pointers lead into bannerPopup's own list, which must not change while they are in use.
    // Nothing in this method alters it.
    std::vector<const MapBP*> candidates;
    if (bannerPopup && customizeData && userData)
        for (const MapBP& banner : bannerPopup->mapBanner)
            if (MapLocked(*customizeData, *userData, banner.id)) candidates.push_back(&banner);
    // Reached both when every map is open and when the banner or save data is absent. Leaving here
    // keeps Pick from being asked to choose from nothing.
    if (candidates.empty()) {
        spdlog::error("No Banner");
        return;
    }
    const MapBP& pick = *world().random().Pick(candidates);
    if (mapBanner) {
        mapBanner->SetInfor(pick.spr, pick.id, pick.mapName);
        mapBanner->BannerActive(1);
    }
    GAManager::LogEvent("Show_Map_Banner_Popup", "name", pick.mapName);
}

// ---- Upgrades

void GamePlayManager::RefreshUpgradeButtons() {
    if (!uiManager || !userData) return;
    // Each level adds 10 to a price, so the buttons have to be refreshed after every raise: ruby
    // level 3 costs 80 and level 4 costs 90.
    const UpgradePrices prices = UpgradePricesOf(*userData);
    uiManager->ShowUpgradeRuby(userData->currentRuby > prices.ruby, prices.ruby, userData->bonusRubyCost);
    uiManager->ShowUpgradeLike(userData->currentRuby > prices.like, prices.like, userData->bonusLikeCost);
}

bool GamePlayManager::PayForUpgrade(bool ads, const char* placement, int price, const char* what,
                                    std::function<void()> raise) {
    // Returns true only when rubies were spent on the spot. With an ad the raise happens later, on
    // success, and the result is false so that the caller logs no spending.
    if (ads) {
        ShowRewardedAd(placement, eng::Ref<eng::Object>(this), [raise] {
            spdlog::info("reward ads test");
            raise();
        });
        return false;
    }
    // The button's ruby face acts only when affordable; a tap that comes anyway never runs into debt.
    if (userData->currentRuby < static_cast<float>(price)) {
        spdlog::warn("GamePlayManager: the {} upgrade costs {} and the balance is {}", what, price,
                     userData->currentRuby);
        return false;
    }
    // Taken off before raise(), which saves and redraws the balance. The price and the new level
    // therefore reach the save together.
    userData->currentRuby -= static_cast<float>(price);
    raise();
    return true;
}

void GamePlayManager::UpgradeRubyBonus(bool ads) {
    if (!userData) return;
    auto raise = [this] {
        ++userData->bonusRubyCost;
        Save();
        RefreshUpgradeButtons();
        if (uiManager) uiManager->RenderRuby(userData->currentRuby);
        if (player) player->ShowUpgradeEffect();
        PlaySound(ClipName::UpgradeRuby);
    };
    // Read before the raise so that the logged amount is the one paid. At level 3 that is 80; read
    // afterwards it would be 90.
    const int price = UpgradePricesOf(*userData).ruby;
    if (PayForUpgrade(ads, "Home Watch Ads Upgrade Ruby Bonus", price, "ruby", raise))
        GAManager::VirtualCurrencySpent("ruby", price, "openRandomModel");
}

void GamePlayManager::UpgradeLikeBonus(bool ads) {
    if (!userData) return;
    auto raise = [this] {
        ++userData->bonusLikeCost;
        Save();
        RefreshUpgradeButtons();
        if (uiManager) uiManager->RenderRuby(userData->currentRuby);
        PlaySound(ClipName::UpgradeLike);
    };
    // The result is dropped because, unlike the ruby upgrade, this one logs no spending.
    PayForUpgrade(ads, "Home Watch Ads Upgrade Star Bonus", UpgradePricesOf(*userData).like, "like", raise);
}

void GamePlayManager::ShowSuggestCustomizeDone() {
    if (!userData) return;
    // Ends the suggestion that the summary of the first battle switched on; until this is saved,
    // each home load shows it again.
    userData->showSuggestCustom = false;
    Save();
}

// ---- Sounds

void GamePlayManager::ChangeSoundState(bool state) {
    if (!userData) return;
    // The choice is stored even when there is no sound manager to tell, so it still holds at the
    // next load.
    userData->sound = state;
    Save();
    if (gamePlaySound && gamePlaySound->soundManager) gamePlaySound->soundManager->ChangeStatusSound();
}

void GamePlayManager::ChangeMusicState(bool state) {
    if (!userData) return;
    userData->music = state;
    Save();
    if (gamePlaySound && gamePlaySound->soundManager) gamePlaySound->soundManager->ChangeStatusMusic();
}

void GamePlayManager::PlaySound(ClipName clip) { SoundManager::PlayOneShot(clip); }

// ---- Start of a battle

void GamePlayManager::StartGame() {
    // A second call in the same battle would restart the clock and raise the checkpoint counter
    // again, so it is turned away.
    if (isPlayGame_ || !userData) return;
    // 1.
    isPlayGame_ = true;
    if (screenshot && player && player->endGameCameraHolder)
        screenshot->CameraSetParent(*player->endGameCameraHolder);
    if (uiManager) uiManager->FakeHidebannerActive(false);
    // 2.
    if (characterManager) characterManager->CallPlayerStartGame();
    // 3.
    if (uiManager) {
        uiManager->HideHomeUI();
        uiManager->ShowLike();
        uiManager->HideRuby();
    }
    // 4.
    startGameTime = std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
    if (NativeTraveling* native = NativeTraveling::Instance.Get()) native->HomeSceneTraveling(1);
    // A replay starts during the home load, before the native panel takes its home place for that load:
    // it goes up to its battle place again once the load is over.
    if (isReplayGame)
        world().timers().After(eng::Ref<eng::Object>(this), 0.0f, [] {
            if (NativeTraveling* native = NativeTraveling::Instance.Get()) native->HomeSceneTraveling(1);
        });
    if (mapManager && mapManager->directionalLigh) {
        eng::Light* light = mapManager->directionalLigh.Get();
        // Dims the stage light from its present intensity to 0 over two seconds, while the
        // player's own light comes on below.
        world().Service<eng::Tweens>().To<float>(
            eng::Ref<eng::Object>(light), [light] { return light->intensity; },
            [light](float v) { light->intensity = v; }, 0.0f, 2.0f);
    }
    if (player) player->ShowLight();
    // 5. The battle after a special topic's is streamed live; a replay never is.
    if (userData->youJustPlaySpecialTopic && !isReplayGame) {
        if (fakeLiveManager) {
            fakeLiveManager->node().SetActive(true);
            fakeLiveManager->ShowLiveUI();
        }
        isLiveGame = true;
    }
    // Has to follow step 5, because isLiveGame may only just have been set there.
    if ((isLiveGame || isSpecialGame || isReplayGame) && crownEvent) crownEvent->node().SetActive(true);
    // 6.
    Save();
    GAManager::LogEvent("level_start", "level", topic.topicName);
    // 7.
    if (userData->playTime == 1) {
        CheckPoint(1, 2);
    } else {
        // Goes up by 2 to leave a number for the end of the battle: from 0 it becomes 2 and logs
        // 12 here, and the summary logs 13. It is saved at once, so a battle that is broken off
        // keeps its numbers.
        userData->logStartGameCheckPoint += 2;
        Save();
        CheckPoint(1, userData->logStartGameCheckPoint + 10);
    }
}

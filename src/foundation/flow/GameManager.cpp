/*
 * Keeps the save record and steers the game from scene to scene. Awake loads the record and
 * OnEnable subscribes to scene loads; from then on OnSceneLoaded is the switch that passes the
 * transition scene its target or starts the hand-over coroutine of the home, customize or queen
 * scene. Each hand-over finds the scene's controller by tag, gives it the record and then has it
 * show its content. Map loads are asynchronous and are matched to their scene by the sceneLoads_
 * counter.
 */
#include "foundation/flow/GameManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/GamePlaySound.h"
#include "battle/map/Map.h"
#include "battle/map/MapManager.h"
#include "battle/ui/UIManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/storage/SavePackage.h"
#include "foundation/flow/CustomizeFakeLoading.h"
#include "foundation/flow/FakeLoadingScene.h"
#include "foundation/flow/QueenEventFakeLoading.h"
#include "foundation/flow/SceneLoaders.h"
#include "foundation/settings/GameSettings.h"
#include "foundation/singleton/KeepFirst.h"
#include "foundation/sound/SoundManager.h"
#include "progression/customize/CustomizeManager.h"
#include "progression/queen/QueenEventManager.h"
#include "services/adpolicy/MyAdController.h"
#include "services/adpolicy/ShowBannerEvent.h"

eng::Ref<GameManager> GameManager::Instance;

// Cuts the clock's time to whole milliseconds: 12.3456 s becomes 12.345 s.
eng::DateTime GameManager::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(world().clock().Now());
}

void GameManager::Awake() {
    // A second game manager changes nothing: it removes its own component and stays silent.
    kept_ = KeepFirst(*this, Instance);
    // A rejected manager keeps kept_ false, which OnEnable and OnApplicationQuit test, so it
    // neither answers scene loads nor writes its default record over the real one on quit.
    if (!kept_) return;
    // Must come early: Start, ReleaseOtherMaps and the hand-overs all read userData.
    LoadUserData();
    world().targetFrameRate = 60;
    loginApp = true;
    loginAppTime = Now();
    requireTime = Now();
    // Each scene's loading overlay, once done, lets the banner show.
    FakeLoadingScene::onFakeLoadingDone.Subscribe(eng::Ref<eng::Object>(this), [this] { ToggleBannerOn(); });
    // These events are static, so the subscriptions can be made before any overlay exists.
    QueenEventFakeLoading::onFakeLoadingDone.Subscribe(eng::Ref<eng::Object>(this),
                                                       [this] { ToggleBannerOn(); });
    CustomizeFakeLoading::onFakeLoadingDone.Subscribe(eng::Ref<eng::Object>(this),
                                                      [this] { ToggleBannerOn(); });
    bannerEventSubscription_ = world().bus().Subscribe<ShowBannerEvent>(
        eng::Ref<eng::Object>(this), [this](const ShowBannerEvent& e) {
            if (GamePlayManager* home = gamePlayManager.Get())
                if (home->uiManager) home->uiManager->FakeHidebannerActive(e.active);
        });
}

// Maps count from 1 and music tracks from 0, so a record on map 3 prepares track 2.
void GameManager::Start() {
    // The music of the map the record opens on is made while the boot scene shows, so that the home
    // scene finds it ready; the other maps' tracks are made when first asked for.
    if (SoundManager* sound = soundManager.Get()) sound->PrepareMusic(userData.currentMap - 1);
}

void GameManager::OnDestroy() {
    if (bannerEventSubscription_) world().bus().Unsubscribe<ShowBannerEvent>(bannerEventSubscription_);
    // Zero stands for no subscription, so a second call does nothing.
    bannerEventSubscription_ = 0;
}

void GameManager::ToggleBannerOn() {
    if (auto* ads = world().FindComponent<MyAdController>(true)) ads->ToggleBanner(true);
}

// Returns until playCount reaches the threshold, which is 3 without settings: a count of 2 shows
// nothing, a count of 3 shows the banner and starts again from 0. The count is reset even when no
// home controller is there to show it.
void GameManager::ShowMapBanner() {
    const int every = gameSettings ? gameSettings->play_count_show_banner_map : 3;
    if (playCount < every) return;
    if (GamePlayManager* home = gamePlayManager.Get()) home->ShowMapBanner();
    playCount = 0;
}

void GameManager::OnEnable() {
    if (!kept_) return;
    sceneLoadedSubscription_ = world().scenes().sceneLoaded.Subscribe(
        eng::Ref<eng::Object>(this), [this](eng::Scene& s) { OnSceneLoaded(s); });
}

void GameManager::OnDisable() {
    if (sceneLoadedSubscription_) world().scenes().sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

void GameManager::OnApplicationQuit() {
    if (!kept_) return;
    // HomeHandOver stores this mark as true, so it stays true in the stored record when a run ends
    // without reaching this call.
    userData.openSessionPlay = false;
    SaveUserData();
}

// The `::` picks the free function of the same name; without it the call would name this method.
// saveLimits has to be filled before Awake, because the record is repaired against it here.
void GameManager::LoadUserData() {
    eng::SavePackage package(world().dataDir());
    userData = ::LoadUserData(package, Now(), saveLimits);
    hasUserData = true;
    spdlog::info("{}", JsonFields::Write(userData).dump());
}

void GameManager::SaveUserData() {
    // Before the record is loaded there is nothing to save, and writing defaults would bury the real one.
    if (!hasUserData) return;
    eng::SavePackage package(world().dataDir());
    ::SaveUserData(package, userData);
}

// ---- The scene road

void GameManager::CallLoadScene(int sceneIndex) {
    // Set before the transition scene opens, since OnSceneLoaded reads it on arrival:
    // CallLoadScene(3) opens scene 4, which is then told to load scene 3.
    tempSceneIndex = sceneIndex;
    StartLoadLoadingScene();
}

void GameManager::StartLoadLoadingScene() { StartRoutine(LoadLoadingScene(this)); }

eng::Routine GameManager::LoadLoadingScene(eng::Ref<GameManager> self) {
    co_await eng::Play(LoadSceneBehindGate(&self->world(), kTransitionScene));
}

// Leaves the map id and a flag behind for ShowMapTab, which reads them at the end of the customize
// hand-over.
void GameManager::MapBannerGetNow(int mapId) {
    mapIdSelected = mapId;
    startShowMapTab = true;
    tempSceneIndex = kCustomizeScene;
    StartLoadLoadingScene();
}

void GameManager::OnSceneLoaded(eng::Scene& scene) {
    // Raised before any hand-over starts, so a LoadMap called for this scene notes the new number
    // while loads still pending from earlier scenes hold a smaller one.
    ++sceneLoads_;
    ReleaseOtherMaps();
    const int index = scene.buildIndex();
    if (index == kTransitionScene) {
        if (eng::Node* holder = world().FindWithTag("ChangeSceneManager")) {
            changeSceneManager = holder->Get<ChangeSceneManager>();
            if (changeSceneManager) changeSceneManager->LoadingScene(tempSceneIndex);
        } else {
            spdlog::error("GameManager: the transition scene has no ChangeSceneManager");
        }
        // The banner is hidden on the way between scenes.
        if (auto* ads = world().FindComponent<MyAdController>(true)) ads->ToggleBanner(false);
    }
    if (index == kHomeScene) StartRoutine(HomeHandOver(this));
    if (index == kQueenEventScene) StartRoutine(SendQueenEventData(this));
    if (index == kCustomizeScene) StartRoutine(SendCustomizeData(this));
}

// ---- The customize hand-over

eng::Routine GameManager::SendCustomizeData(eng::Ref<GameManager> self) {
    GameManager* gm = self.Get();
    eng::Node* holder = gm->world().FindWithTag("CustomizeManager");
    gm->customizeManager = holder ? holder->Get<CustomizeManager>() : nullptr;
    if (!gm->hasUserData) gm->LoadUserData();
    if (!gm->customizeManager) {
        // Without its controller the scene has nothing to show; its home button still leads home.
        spdlog::warn("GameManager: the customize scene has no CustomizeManager");
        co_return;
    }
    co_await eng::WaitUntil([self] { return !self || static_cast<bool>(self->customizeManager); });
    gm = self.Get();
    // The controller needs the record before its screen is built from it, and the map tab opens
    // last, on a screen that has its data.
    gm->customizeManager->GetData(gm->userData, *gm);
    gm->ShowCustomizeData();
    gm->ShowMapTab();
}

void GameManager::ShowCustomizeData() {
    if (CustomizeManager* customize = customizeManager.Get()) customize->StartShowData();
}

void GameManager::ShowMapTab() {
    if (!startShowMapTab) return;
    // Cleared before the tab opens, so a later visit to the scene does not open it again.
    startShowMapTab = false;
    if (CustomizeManager* customize = customizeManager.Get()) customize->OpenMapTab(mapIdSelected);
}

eng::Routine GameManager::HomeHandOver(eng::Ref<GameManager> self) {
    GameManager* gm = self.Get();
    eng::Node* holder = gm->world().FindWithTag("GamePlayManager");
    gm->gamePlayManager = holder ? holder->Get<GamePlayManager>() : nullptr;
    if (!gm->hasUserData) gm->LoadUserData();
    // A home scene without its controller still gets its map, topic pools and music.
    if (!gm->gamePlayManager) spdlog::warn("GameManager: the home scene has no GamePlayManager");
    GamePlayManager* home = gm->gamePlayManager.Get();
    gm->userData.openSessionPlay = true;
    // Stored at once rather than at quit, so the session mark is on disk even if the run ends
    // abruptly.
    gm->SaveUserData();
    if (home && home->gamePlaySound && gm->soundManager) home->gamePlaySound->soundManager = gm->soundManager;
    // Settings wired to this object win over the shared instance.
    Tovan::GameSettings* settings = gm->gameSettings ? gm->gameSettings : Tovan::GameSettings::Instance();
    if (home && settings)
        home->GetData(gm->userData, *gm, *settings, settings->time_to_show_popup_reward,
                      settings->time_to_show_win_popup_reward, settings->show_popup_reward);
    // Only starts the load: the map may be placed after the rest of this hand-over has run, and
    // loadMapDone tells the overlay when it is there.
    gm->LoadMap(gm->userData.currentMap);
    // Runs even without a home controller, so the topic pools are updated and saved either way.
    const TopicChoice choice = gm->SelectTopic();
    // An index that names no topic, below 0 or past the end, hands over no topic and starts no
    // game.
    if (home && gm->topicData && choice.topicIndex >= 0 &&
        static_cast<std::size_t>(choice.topicIndex) < gm->topicData->topics.size()) {
        // The first argument points into topicData's own vector, so it is valid only while that
        // object lives; the shared pointer is passed along with it.
        home->GetTopicData(&gm->topicData->topics[static_cast<std::size_t>(choice.topicIndex)], gm->topicData,
                           gm->queenEventData);
        if (choice.isSpecialGame) home->isSpecialGame = true;
        if (choice.isReplayGame) home->isReplayGame = true;
        if (choice.startGame) home->StartGame();
    }
    if (SoundManager* sound = gm->soundManager.Get()) sound->GetBgMusic(gm->userData.currentMap - 1);
    gm->ShowMapBanner();
    co_return;
}

// ---- The queen road

eng::Routine GameManager::SendQueenEventData(eng::Ref<GameManager> self) {
    GameManager* gm = self.Get();
    eng::Node* holder = gm->world().FindWithTag("QueenEventManager");
    gm->queenEventManager = holder ? holder->Get<QueenEventManager>() : nullptr;
    if (!gm->hasUserData) gm->LoadUserData();
    if (!gm->queenEventManager) spdlog::warn("GameManager: the queen road has no QueenEventManager");
    // With no controller the coroutine stays here until one is set or the game manager is gone;
    // the null test below handles the second case.
    co_await eng::WaitUntil([self] { return !self || self->queenEventManager; });
    gm = self.Get();
    if (!gm) co_return;
    gm->queenEventManager->GetData(gm->userData, *gm);
    gm->ShowQueenEvenData();
    gm->ShowQueenEvenMap();
}

void GameManager::ShowQueenEvenData() {
    if (QueenEventManager* q = queenEventManager.Get()) q->StartShowData();
}

void GameManager::ShowQueenEvenMap() {
    if (QueenEventManager* q = queenEventManager.Get()) q->StartLoadMap();
}

// ---- Home load

TopicChoice GameManager::SelectTopic() {
    // Without topic data the caller gets a default choice and the record is left as it is.
    if (!topicData) return {};
    TopicChoice choice = ::SelectTopic(userData, *topicData, world().random());
    if (choice.save) SaveUserData();
    return choice;
}

void GameManager::ReleaseOtherMaps() {
    // A map's template holds its meshes for every copy made of it: the player's own map is kept from
    // scene to scene, the others (looked at in the style studio, say) go once no copy of them stands.
    auto& store = world().Service<eng::AssetStore>();
    // Ids are tried from 1 until a key is missing, so map numbers must have no gaps: with maps 1,
    // 2 and 4, map 4 would never be reached. With three maps and the player on 2, maps 1 and 3 are
    // released.
    for (int id = 1; store.Has(fmt::format("Map/Map_{0}.prefab", id)); ++id)
        if (id != userData.currentMap) store.Release(fmt::format("Map/Map_{0}.prefab", id));
}

void GameManager::LoadMap(int mapId) {
    const std::string key = fmt::format("Map/Map_{0}.prefab", mapId);
    // A map that arrives after the player has left the scene that asked for it is not placed.
    const std::uint64_t askedIn = sceneLoads_;
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        key, eng::Ref<eng::Object>(this), [this, mapId, askedIn](std::shared_ptr<eng::Template> map) {
            // A load asked for during scene load 5 that arrives after load 6 is dropped here,
            // before it can place a map or touch the new scene's controller.
            if (askedIn != sceneLoads_) return;
            if (!map) {
                spdlog::error("GameManager: Failed to load! Map/Map_{0}.prefab", mapId);
                // The retry notes the same scene number, as this point is reached only when the
                // numbers match. If map 1 itself fails, nothing more is tried and loadMapDone
                // stays false, so the home overlay waits until its time limit.
                if (mapId != 1) LoadMap(1);
                return;
            }
            eng::Node& root = world().Instantiate(*map);
            currentMap = root.Get<Map>();
            if (GamePlayManager* home = gamePlayManager.Get()) {
                // Set once the template is placed, even if its root carries no Map, because
                // FakeLoadingScene waits on this flag.
                home->loadMapDone = true;
                // The battle dims the map's own light as the show begins, and plays its win particles.
                if (MapManager* lines = home->mapManager.Get(); lines && currentMap) {
                    // A light that is already wired is kept; the win effects are added to those
                    // the manager already holds.
                    if (!lines->directionalLigh) lines->directionalLigh = currentMap->mainLight;
                    for (const auto& effect : currentMap->winEffects) lines->winEffect.push_back(effect);
                }
            }
            if (!currentMap) spdlog::warn("GameManager: Map/Map_{0}.prefab has no Map on its root", mapId);
        });
}

int GameManager::RandomTopic(int maxValue) { return world().random().Range(0, maxValue); }

/*
 * Runs the home scene's loading overlay as one coroutine, Closing, that passes its waits in a
 * fixed order and ends in Close. It polls flags that others set: hadInternet, loadMapDone and
 * loadModelDone from the battle side, and skip from a timer begun in Start. Flags that must
 * outlast the scene, fakeLoading and aoaShow, live on GameManager.
 */
#include "foundation/flow/FakeLoadingScene.h"

#include <spdlog/spdlog.h>

#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/map/Map.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/flow/GameManager.h"
#include "services/adpolicy/MyAdController.h"
#include "services/ads/AdsManager.h"

void FakeLoadingScene::Start() {
    GameManager* game = GameManager::Instance.Get();
    // Only the first overlay of a run starts its bar at half; later ones keep the fill they were
    // built with.
    if (game && !game->fakeLoading) {
        game->fakeLoading = true;
        if (fakeFill) fakeFill->fillAmount = 0.5f;
    }
    // The 7 s count from here, not from the ad step: if the earlier steps take 5 s, the ad gets 2
    // s more, and after 7 s or longer it gets none.
    world().timers().After(eng::Ref<eng::Object>(this), 7.0, [this] { skip = true; });
    StartRoutine(Closing(this));
}

void FakeLoadingScene::FillTo(float value, float seconds) {
    eng::ui::Image* bar = fakeFill.Get();
    if (!bar) return;
    world().Service<eng::Tweens>().To<float>(
        eng::Ref<eng::Object>(bar), [bar] { return bar->fillAmount; },
        [bar](float v) { bar->fillAmount = v; }, value, seconds);
}

eng::Routine FakeLoadingScene::Closing(eng::Ref<FakeLoadingScene> self) {
    FakeLoadingScene* overlay = self.Get();
    GamePlayManager* battle = overlay->gamePlayManager.Get();
    // a. Online (the home screen's check freezes the game until then).
    co_await eng::WaitUntil([self] { return !self->gamePlayManager || self->gamePlayManager->hadInternet; });
    // b. The ad policy starts while the bar fills.
    overlay->FillTo(0.9f, 4.0f);
    if (eng::Node* ads = overlay->myAdController.Get()) ads->SetActive(true);
    co_await eng::Seconds(4.0);
    // c. The map and the dressed model, for a while at most.
    const double deadline = overlay->world().clock().time() + overlay->readyTimeLimit;
    eng::World* world = &overlay->world();
    // A missing controller or player counts as ready, so only parts that exist are waited for.
    co_await eng::WaitUntil([self, world, deadline] {
        GamePlayManager* g = self->gamePlayManager.Get();
        const bool ready = !g || (g->loadMapDone && (!g->player || g->player->loadModelDone));
        return ready || world->clock().time() >= deadline;
    });
    // Tests readiness again, since the wait can also end through the deadline.
    battle = overlay->gamePlayManager.Get();
    if (battle && !(battle->loadMapDone && (!battle->player || battle->player->loadModelDone)))
        spdlog::warn("FakeLoadingScene: the {} did not come in {} s; the home screen opens without it",
                     battle->loadMapDone ? "model" : "map", overlay->readyTimeLimit);
    // d. Once a run, an app-open ad gets until 7 s after the overlay's start to be ready.
    GameManager* game = GameManager::Instance.Get();
    if (game && !game->aoaShow) {
        co_await eng::WaitUntil(
            [self] { return self->skip || Tovan::AdsManager::AdsManager::IsAppOpenAdReady(); });
        // Set whether the ad became ready or the time ran out, so later overlays of the run skip
        // this wait.
        if (GameManager* g = GameManager::Instance.Get()) g->aoaShow = true;
    }
    // e.
    overlay->FillTo(1.0f, 1.0f);
    co_await eng::Seconds(1.0);
    overlay->Close();
}

void FakeLoadingScene::Close() {
    if (fakeLoadingCanvas) fakeLoadingCanvas->SetActive(false);
    if (mainAudioListener) mainAudioListener->SetActive(true);
    if (GamePlayManager* battle = gamePlayManager.Get()) {
        battle->fakeLoadingDone = true;
        // GameManager::LoadMap keeps the placed map on the game manager; the battle gets it here,
        // before its viewers are drawn.
        if (GameManager* game = GameManager::Instance.Get()) battle->currentMap = game->currentMap;
        if (Map* map = battle->currentMap.Get()) map->RandomViewers();
    }
    if (onFakeLoadingDone.HasHandlers()) onFakeLoadingDone.Invoke();
    if (auto* ads = world().FindComponent<MyAdController>(true)) ads->ToggleBanner(true);
}

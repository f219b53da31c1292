/*
 * Both managers run the same gated background load and differ only in what comes before it. The
 * boot manager first loads the settings and starts its bar, then opens scene 1 by itself; the
 * other one waits for a call with a scene index.
 */
#include "foundation/flow/SceneLoaders.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "foundation/settings/GameSettings.h"

eng::Routine LoadSceneBehindGate(eng::World* world, int sceneIndex) {
    co_await eng::NextFrame();
    std::shared_ptr<eng::SceneLoad> load = world->scenes().LoadAsync(sceneIndex);
    // Closed right after the request, before the first wait, so the new scene cannot take over
    // before the loop below opens the gate.
    load->allowSceneActivation = false;
    while (!load->isDone()) {
        if (load->progress() >= 0.9f) load->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
}

void LoadingSceneManager::Start() {
    if (Tovan::GameSettings* settings = Tovan::GameSettings::Instance()) settings->LoadFromPersistentData();
    if (eng::ui::Image* bar = fill.Get()) {
        // The bar runs to one half in 2 s on its own clock; the load's progress is not fed into
        // it.
        world().Service<eng::Tweens>().To<float>(
            eng::Ref<eng::Object>(bar), [bar] { return bar->fillAmount; },
            [bar](float v) { bar->fillAmount = v; }, 0.5f, 2.0f);
    }
    spdlog::info("Init ad");
    spdlog::info("Change scene");
    LoadingScene(1);
}

void LoadingSceneManager::LoadingScene(int sceneIndex) { StartRoutine(LoadScene(this, sceneIndex)); }

eng::Routine LoadingSceneManager::LoadScene(eng::Ref<LoadingSceneManager> self, int sceneIndex) {
    co_await eng::Play(LoadSceneBehindGate(&self->world(), sceneIndex));
}

void ChangeSceneManager::LoadingScene(int sceneIndex) { StartRoutine(LoadScene(this, sceneIndex)); }

eng::Routine ChangeSceneManager::LoadScene(eng::Ref<ChangeSceneManager> self, int sceneIndex) {
    co_await eng::Play(LoadSceneBehindGate(&self->world(), sceneIndex));
}

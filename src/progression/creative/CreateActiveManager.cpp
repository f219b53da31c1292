#include "progression/creative/CreateActiveManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/gameplay/GamePlayManager.h"
#include "battle/map/Map.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "foundation/flow/GameManager.h"
#include "foundation/save/UserData.h"

std::string ItemNameOfKey(const std::string& key) {
    const std::size_t slash = key.find_last_of('/');
    std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

void OpenEverything(UserData& save, const TopicData& topics) {
    std::fill_n(save.activeModel.begin(), 200, 1);
    for (auto* effects : {&save.activeEffectBody, &save.activeEffectBlink, &save.activeEffectFoot})
        std::fill_n(effects->begin(), 20, 1);
    // The dances too: they are what the customize screen's win-dance list owns.
    for (auto* anims : {&save.winAnimState, &save.walkAnimState, &save.danceAnimState})
        std::fill_n(anims->begin(), 50, 1);
    for (int topic = 0; topic < 25; ++topic)
        if (std::find(save.topicUnlockList.begin(), save.topicUnlockList.end(), topic) ==
            save.topicUnlockList.end())
            save.topicUnlockList.push_back(topic);
    for (const Topic& topic : topics.topics)
        for (const TopicItem& step : topic.topicItem)
            if (step.itemPath.size() > 3) save.inventoryNameList.push_back(ItemNameOfKey(step.itemPath[3]));
}

void CreateActiveManager::Start() { StartRoutine(Starting()); }

eng::Routine CreateActiveManager::Starting() {
    LoadConcept();
    co_await eng::Seconds(kShowDelay);
    ShowChoices();
    const bool registered = RegisterHomeMap();
    OpenAllItem();
    if (registered) co_return;
    // A home map still loading at the 2-s mark is registered once it is there, so that a map chosen
    // meanwhile or later hides it and two maps never stand on the stage.
    co_await eng::WaitUntil([] {
        GameManager* game = GameManager::Instance.Get();
        return game && game->currentMap;
    });
    RegisterHomeMap();
}

void CreateActiveManager::ShowChoices() {
    // Each dropdown starts on what the stage and the next battle hold, so that any other entry, the
    // first one too, is a choice that takes effect.
    GameManager* game = GameManager::Instance.Get();
    if (eng::Node* n = uiDropDownMap.Get()) {
        n->SetActive(true);
        if (auto* maps = n->Get<eng::ui::Dropdown>(); maps && game)
            maps->SetValueWithoutNotify(game->userData.currentMap - 1);
    }
    if (eng::ui::Dropdown* d = uiDropDownConcept.Get()) {
        d->node().SetActive(true);
        if (GamePlayManager* battle = gamePlayManager.Get()) d->SetValueWithoutNotify(battle->topic.topicID);
    }
}

bool CreateActiveManager::RegisterHomeMap() {
    GameManager* game = GameManager::Instance.Get();
    if (!game || !game->currentMap) return false;
    const int id = game->userData.currentMap;
    eng::Node& home = game->currentMap->node();
    eng::Ref<eng::Node>& entry = maps[id];
    if (!entry)
        entry = &home;
    else if (entry.Get() != &home)
        home.SetActive(false);  // the dropdown brought its own copy while the home map loaded
    if (wantedMap_ != 0 && wantedMap_ != id) home.SetActive(false);
    return true;
}

void CreateActiveManager::LoadConcept() {
    eng::ui::Dropdown* dropdown = uiDropDownConcept.Get();
    if (!dropdown || !topicData) return;
    dropdown->onValueChanged.Subscribe(eng::Ref<eng::Object>(this),
                                       [this](int) { LoadConceptChangeValue(); });
    std::vector<std::string> names;
    for (const Topic& topic : topicData->topics) names.push_back(topic.topicName);
    dropdown->AddOptions(names);
}

void CreateActiveManager::OpenAllItem() {
    GameManager* game = GameManager::Instance.Get();
    if (!game || game->userData.triggerCreateActiveTime) return;
    if (topicData) OpenEverything(game->userData, *topicData);
    game->userData.triggerCreateActiveTime = true;
    game->SaveUserData();
}

void CreateActiveManager::LoadConceptChangeValue() {
    eng::ui::Dropdown* dropdown = uiDropDownConcept.Get();
    GamePlayManager* battle = gamePlayManager.Get();
    if (!dropdown || !battle || !topicData) return;
    const int at = dropdown->value();
    if (at < 0 || at >= static_cast<int>(topicData->topics.size())) return;
    battle->GetTopicData(&topicData->topics[static_cast<std::size_t>(at)], topicData, nullptr);
}

void CreateActiveManager::LoadMap(eng::Node& dropDown) {
    eng::ui::Dropdown* dropdown = dropDown.Get<eng::ui::Dropdown>();
    if (!dropdown) return;
    const int id = dropdown->value() + 1;
    wantedMap_ = id;
    for (auto& [mapId, map] : maps)
        if (eng::Node* n = map.Get()) n->SetActive(false);
    if (auto it = maps.find(id); it != maps.end() && it->second) {
        it->second->SetActive(true);
        return;
    }
    // Asked again while it loads: the load already under way will show it.
    if (!loading_.insert(id).second) return;
    world().Service<eng::AssetStore>().LoadAsync<eng::Template>(
        fmt::format("Map/Map_{0}.prefab", id), eng::Ref<eng::Object>(this),
        [this, id](std::shared_ptr<eng::Template> map) {
            loading_.erase(id);
            if (!map) return;
            eng::Node& made = world().Instantiate(*map);
            // Chosen away from while it loaded: it waits, hidden, for its turn.
            made.SetActive(wantedMap_ == id);
            maps[id] = &made;
        });
}

void CreateActiveManager::OnClickInvisible(bool state) {
    if (eng::Node* n = uiInvisibleBtn.Get()) n->SetActive(state);
    if (eng::Node* n = uiDropDownMap.Get()) n->SetActive(state);
    if (eng::ui::Dropdown* d = uiDropDownConcept.Get(); d && d->node().activeSelf())
        d->node().SetActive(false);
}

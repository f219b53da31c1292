#pragma once
// A battle on the small test figures: the controller with its item choice, scores, runway lines and
// crown stop, a five-stop topic whose items the store serves, and rewarded ads that always pay. The
// screens are the empty stand-ins, so the tests read the controller's decisions and the save record.

#include <string>
#include <vector>

#include "../character_fixture.h"
#include "battle/character/CharacterManager.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/ItemManager.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/map/MapManager.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/ChoseItem.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "foundation/settings/GameSettings.h"

namespace battletest {

class BattleTest : public chartest::CharacterTest {
  protected:
    BattleTest() {
        eng::World::BuildScope scope(world);
        // The topic: five stops of four items each, tiers 0 to 3.
        static constexpr WhatIsItem kStops[] = {WhatIsItem::Hair, WhatIsItem::Shirt, WhatIsItem::Skirt,
                                                WhatIsItem::Shoe, WhatIsItem::Hat};
        auto topics = std::make_shared<TopicData>();
        for (int id = 0; id < 3; ++id) {
            Topic t;
            t.topicName = "Topic " + std::to_string(id);
            t.topicID = id;
            for (int s = 0; s < 5; ++s) {
                TopicItem step;
                step.whatIsItem = kStops[s];
                for (int tier = 0; tier < 4; ++tier)
                    step.itemPath.push_back(ProvideItem(
                        "t" + std::to_string(id) + "s" + std::to_string(s) + "i" + std::to_string(tier),
                        {kStops[s]}));
                t.topicItem.push_back(step);
            }
            topics->topics.push_back(t);
        }
        topics->unlockTopic = {2};
        topicData = topics;
        auto modelList = std::make_shared<AllModelData>();
        modelList->modelData = {models["Mia"], models["Kiko"]};
        modelList->fixedSuggestModelID = {};

        game->topicData = topics;
        game->gameSettings = &settings;

        eng::Node& root = world.CreateNode("GamePlayManager");
        root.tag = "GamePlayManager";
        battle = &root.Add<GamePlayManager>();
        battle->allModelData = modelList;
        battle->rewardedAds = [this](const std::string& placement, Tovan::AdsManager::AdAction success) {
            placements.push_back(placement);
            if (adsPay) success();
            return true;
        };
        score = &world.CreateNode("ScoreManager").Add<ScoreManager>();
        items = &world.CreateNode("ItemManager").Add<ItemManager>();
        characters = &world.CreateNode("CharacterManager").Add<CharacterManager>();
        ui = &world.CreateNode("UI").Add<UIManager>();
        battle->scoreManager = score;
        battle->itemManager = items;
        battle->characterManager = characters;
        battle->uiManager = ui;

        player = &Figure<Player>("Player");
        player->node().tag = "Player";
        bot = &Figure<Bot2>("Bot");
        bot->node().tag = "Bot";
        bot->node().SetPosition({-1.15f, 0, 0});
        battle->player = player;
        battle->bot = bot;
        camera = &world.CreateNode("Main Camera");
        battle->_playerCamera = camera;

        // The item panel: four slots, each with its highlight and an icon holder.
        eng::Node& panel = world.CreateNode("uiItemPanel");
        for (int i = 0; i < 4; ++i) {
            eng::Node& slot = panel.AddChild("slot" + std::to_string(i));
            slot.SetLocalPosition({static_cast<float>(i) * 100, 0, 0});
            slot.Add<ChoseItem>();
            battle->uiItems.emplace_back(&slot);
            battle->uiItemsHolder.emplace_back(&slot.AddChild("icon"));
        }
        battle->uiItemPanel = &panel;
        battle->uiLockItemPanel = &world.CreateNode("uiLockItemPanel");

        // The runway: the stop line and the crown trigger.
        eng::Node& lines = world.CreateNode("MapManager");
        map = &lines.Add<MapManager>();
        map->gamePlay = battle;
        for (auto* line : {&hide, &show}) {
            *line = &lines.AddChild(line == &hide ? "lineHide" : "lineShow").Add<eng::LineRenderer>();
            (*line)->points = {{-2, 0.01f, 2.93f}, {1, 0.01f, 2.93f}};
        }
        map->lineRendererHide = hide;
        map->lineRendererShow = show;
        auto& box = lines.Add<eng::BoxCollider>();
        box.SetEnabled(false);
        map->meshCollider = &box;
        battle->mapManager = map;
        eng::Node& crownNode = world.CreateNode("CrownEvent");
        crown = &crownNode.Add<CrownEvent>();
        crown->gamePlayManager = battle;
        crown->choseTime = 4;
        crownNode.SetActive(false);
        battle->crownEvent = crown;

        save().playTime = 4;
        save().checkInternet = false;
    }

    UserData& save() { return game->userData; }

    /// The home load with the topic at `topicIndex`.
    void HomeLoad(int topicIndex = 0) {
        battle->GetData(save(), *game, settings, settings.time_to_show_popup_reward,
                        settings.time_to_show_win_popup_reward, false);
        battle->GetTopicData(&topicData->topics[static_cast<std::size_t>(topicIndex)], topicData, nullptr);
        Frames(2);
    }

    /// A whole stop: opened, optionally a tap on `slot`, then its timer runs out.
    void Stop(int slot = -1) {
        battle->StartChoseEvent();
        Frames(1);
        if (slot >= 0) items->OnClickItem(slot);
        Run(battle->choseTime + 0.1);
    }

    /// The opening and the five stops, the verdict and its summary, with these picks.
    void PlayStops(const std::vector<int>& picks) {
        battle->StartGame();
        battle->PlayerReady();
        Run(2.0);
        for (int pick : picks) Stop(pick);
    }

    Tovan::GameSettings settings;
    std::shared_ptr<TopicData> topicData;
    GamePlayManager* battle = nullptr;
    ScoreManager* score = nullptr;
    ItemManager* items = nullptr;
    CharacterManager* characters = nullptr;
    UIManager* ui = nullptr;
    Player* player = nullptr;
    Bot2* bot = nullptr;
    eng::Node* camera = nullptr;
    MapManager* map = nullptr;
    eng::LineRenderer* hide = nullptr;
    eng::LineRenderer* show = nullptr;
    CrownEvent* crown = nullptr;
    std::vector<std::string> placements;
    bool adsPay = true;
};

}  // namespace battletest

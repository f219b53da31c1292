#include "scenes/home/CreativeMode.h"

#include <fmt/format.h>

#include "battle/gameplay/GamePlayManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "progression/creative/CreateActiveManager.h"
#include "scenes/kit/Kit.h"

namespace scenes {
namespace {

void PinTopLeft(eng::Node& n, glm::vec2 at, glm::vec2 size) {
    auto& rt = eng::ui::Rt(n);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.pivot = {0, 1};
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
}

}  // namespace

void BuildCreativeMode(eng::Scene& scene, GamePlayManager& battle, std::shared_ptr<const TopicData> topics) {
    auto& tool = scene.CreateNode("CreateActiveManager").Add<CreateActiveManager>();
    tool.topicData = topics;
    tool.gamePlayManager = &battle;

    // Above the home screens, below their popups.
    eng::Node& canvas = kit::ScreenCanvas(scene, "CreativeCanvas", 30);
    std::vector<std::string> mapNames;
    auto& store = scene.world().Service<eng::AssetStore>();
    for (int id = 1; store.Has(fmt::format("Map/Map_{0}.prefab", id)); ++id)
        mapNames.push_back(fmt::format("Map {0}", id));
    // The map and the hide button in the top-left corner, under the build's name and clear of the logo;
    // the topic, a long name, in a row of its own under the battle number, above her head.
    auto& maps = kit::Dropdown(canvas, "uiDropDownMap", mapNames, {0, 0}, {260, 110});
    PinTopLeft(maps.node(), {24, -88}, {260, 110});
    eng::Ref<CreateActiveManager> ref(&tool);
    eng::Ref<eng::Node> mapsNode(&maps.node());
    maps.onValueChanged.Subscribe(eng::Ref<eng::Object>(&tool), [ref, mapsNode](int) {
        if (ref && mapsNode) ref->LoadMap(*mapsNode);
    });
    maps.node().SetActive(false);
    tool.uiDropDownMap = &maps.node();

    auto& topicsDropdown = kit::Dropdown(canvas, "uiDropDownConcept", {}, {0, 0}, {640, 110});
    auto& topicsRt = eng::ui::Rt(topicsDropdown.node());
    topicsRt.SetAnchors({0.5f, 1}, {0.5f, 1});
    topicsRt.pivot = {0.5f, 1};
    topicsRt.SetAnchoredPosition({0, -410});
    topicsDropdown.node().SetActive(false);
    tool.uiDropDownConcept = &topicsDropdown;

    auto& hide = kit::PinkButton(canvas, "uiInvisibleBtn", "Hide", {0, 0}, {180, 110});
    PinTopLeft(hide.node(), {24, -208}, {180, 110});
    hide.OnClick(eng::Ref<eng::Object>(&tool), [ref] {
        if (ref) ref->OnClickInvisible(false);
    });
    tool.uiInvisibleBtn = &hide.node();
}

}  // namespace scenes

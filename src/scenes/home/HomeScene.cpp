#include "scenes/home/HomeScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/character/Bot2.h"
#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "battle/gameplay/GamePlayManager.h"
#include "battle/gameplay/GamePlaySound.h"
#include "battle/gameplay/ItemManager.h"
#include "battle/gameplay/MyCameraShake.h"
#include "battle/gameplay/ScoreManager.h"
#include "battle/map/CrownEvent.h"
#include "battle/map/MapManager.h"
#include "battle/photo/ScreenshotHandler.h"
#include "battle/ui/UIManager.h"
#include "battle/widgets/FakeLiveManager.h"
#include "battle/widgets/MapBanner.h"
#include "battle/widgets/UINextConceptHome.h"
#include "battle/widgets/UiAttackAnimPanel.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/FakeLoadingScene.h"
#include "foundation/flow/GameManager.h"
#include "foundation/settings/BuildSettings.h"
#include "foundation/settings/EnvironmentDebug.h"
#include "scenes/battle/BattleWidgets.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/home/CreativeMode.h"
#include "scenes/home/HomeScreens.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "scenes/kit/LoadingScreen.h"
#include "scenes/progression/RewardPopups.h"
#include "services/adpolicy/MyAdController.h"

namespace scenes {
namespace {

// ---- The runway's layout. The models walk +z at 1 unit a second, the bot 1.15 to the player's left.
constexpr float kBotLane = -1.15f;
constexpr float kMiddle = kBotLane / 2;  // between the two lanes
constexpr float kStartZ = -1.0f;         // where the player stands at home
constexpr float kStartPointZ = 0.0f;     // the start trigger
constexpr float kFirstLineZ = 2.93f;     // the first stop line, level with the first label
constexpr float kStopSpacing = 3.66f;
constexpr float kLastLineZ = kFirstLineZ + 4 * kStopSpacing;
// 9 s after the fifth stop opens the player has walked 8 s at 0.15 and 1 s at full speed: 2.2 on. The
// crown stands beyond that and short of the judging line, 3 beyond the fifth.
constexpr float kCrownZ = kLastLineZ + 2.5f;
constexpr float kWinZ = kLastLineZ + 3 + 1.2f;
constexpr float kLineLeft = -1.8f, kLineRight = 0.65f;

// The battle camera rides in a holder on the player. The walk-in takes it to (0.865, 0.87, 1.652) in
// the holder, turned 207.9 degrees: this holder puts that view on the middle of the pair, 3 units out,
// and with this field of view both models stand whole in a 9:16 frame, above the item panel.
constexpr glm::vec3 kCameraHolder{0, -0.12f, 1.075f};
constexpr float kFieldOfView = 62;

// Names the build in the top-left corner; it switches itself off outside development builds.
void BuildEnvironmentLabel(eng::Node& canvas) {
    auto& label = kit::Label(canvas, "environmentText", "", {0, 0}, {520, 56}, 34, kit::kWhite, 2.5f);
    label.alignment = eng::ui::Alignment::Left;
    auto& rt = eng::ui::Rt(label.node());
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetAnchoredPosition({300, -50});
    label.node().Add<Tovan::EnvironmentDebug>().text = &label;
}

eng::BoxCollider& Trigger(eng::Node& node, glm::vec3 centre, glm::vec3 size) {
    auto& box = node.Add<eng::BoxCollider>();
    box.isTrigger = true;
    box.center = centre;
    box.size = size;
    return box;
}

/// Gold and pink stars, the runway's own sparkle.
eng::ParticleSystem& Stars(eng::Node& parent, const char* name, glm::vec3 at, glm::vec4 colour) {
    auto& p = parent.AddChild(name).Add<eng::ParticleSystem>();
    p.node().SetLocalPosition(at);
    p.sprite = eng::ParticleSystem::Sprite::Star;
    p.startColor = colour;
    p.startColor2 = {1, 0.92f, 0.65f, 1};
    p.sizeOverLife = {{0, 0.3f}, {0.25f, 1}, {1, 0}};
    return p;
}

/// Bursts of confetti at the end of the runway for a win.
eng::ParticleSystem& Confetti(eng::Node& parent, const char* name, glm::vec3 at) {
    auto& p = Stars(parent, name, at, {1, 0.45f, 0.85f, 1});
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 1.2f;
    p.rateOverTime = 0;
    p.bursts = {{0, 60}, {0.35f, 40}};
    p.radius = 0.15f;
    p.coneAngle = 30;
    p.startLifetime = {1.0f, 1.8f};
    p.startSpeed = {2.5f, 4.0f};
    p.startSize = {0.05f, 0.11f};
    p.gravity = 0.35f;
    p.simulationSpace = eng::ParticleSystem::Space::World;
    return p;
}

/// The crown floating over the player's lane where the crown stop begins.
eng::Node& CrownSparkle(eng::Node& parent) {
    auto& p = Stars(parent, "crownEffect", {0, 1.65f, 0}, {1, 0.85f, 0.3f, 1});
    p.rateOverTime = 24;
    p.shape = eng::ParticleSystem::Shape::Sphere;
    p.radius = 0.18f;
    p.startLifetime = {0.6f, 1.1f};
    p.startSpeed = {0.05f, 0.2f};
    p.startSize = {0.05f, 0.1f};
    return p.node();
}

/// The crown stop's celebrities outside special battles: the models' avatars, each named after its file
/// ("Model/mia_avatar.png" reads Mia).
std::vector<std::string> CelebrityPictures(const GameDefinitions& defs) {
    std::vector<std::string> keys;
    if (defs.allModelData)
        for (const ModelData& m : defs.allModelData->modelData)
            if (!m.modelAvatar.empty()) keys.push_back(m.modelAvatar);
    return keys;
}

void WireCrown(CrownEvent& crown, eng::Node& crownUI, const GameDefinitions& defs) {
    crown.crownUI = &crownUI;
    if (eng::Node* n = crownUI.FindDeep("uiTime")) crown.uiTime = n;
    if (eng::Node* n = crownUI.FindDeep("timeFill")) crown.timeFill = n->Get<eng::ui::Image>();
    if (eng::Node* n = crownUI.FindDeep("skipBtn")) crown.skipBtn = n->Get<eng::ui::Button>();
    if (eng::Node* n = crownUI.FindDeep("celebAvatar"))
        crown.celebAvatar = n->GetInChildren<eng::ui::Image>(true);
    if (eng::Node* n = crownUI.FindDeep("celebName")) crown.celebName = n->Get<eng::ui::Text>();
    if (eng::Node* n = crownUI.FindDeep("celebDes")) crown.celebDes = n->Get<eng::ui::Text>();
    crown.des = {"Darling, this piece was made for you. Try it on!",
                 "I saved these two for you. Which one will you wear?",
                 "Three showstoppers, and only one of you. Go on!",
                 "Four treasures from the runway. Make them yours!",
                 "Everything you passed by is here. Take the crown!"};
    crown.randomAvatar = CelebrityPictures(defs);
    crownUI.SetActive(false);
}

/// The item panel's buttons: the four slots pick their items, the fifth, the ad-claim control over the
/// best slot, watches the ad for it.
void WireItemButtons(ItemManager& items, const HomeScreens& screens) {
    eng::Ref<ItemManager> ref(&items);
    for (std::size_t i = 0; i < screens.itemButtons.size(); ++i) {
        eng::ui::Button* button = screens.itemButtons[i];
        if (!button) continue;
        const int index = i < ItemManager::kSlots ? static_cast<int>(i) : ItemManager::kAdClaim;
        button->OnClick(eng::Ref<eng::Object>(&items), [ref, index] {
            if (ItemManager* m = ref.Get()) m->OnClickItem(index);
        });
    }
}

/// The loading overlay over the home scene until its content is ready.
FakeLoadingScene& BuildLoadingOverlay(eng::Scene& scene, GamePlayManager& battle, eng::Node& listener) {
    const kit::LoadingScreen screen = kit::BuildLoadingScreen(scene, "Getting ready...");
    auto& overlay = scene.CreateNode("FakeLoadingScene").Add<FakeLoadingScene>();
    overlay.fakeLoadingCanvas = &screen.canvas;
    overlay.fakeFill = &screen.fill;
    overlay.mainAudioListener = &listener;
    overlay.gamePlayManager = &battle;
    if (auto* ads = scene.world().FindComponent<MyAdController>(true)) overlay.myAdController = &ads->node();
    return overlay;
}

}  // namespace

void BuildHomeScene(eng::Scene& scene, const GameDefinitions& defs) {
    eng::World& world = scene.world();
    world.Service<eng::Renderer>().ambientColor = {0.1f, 0.06f, 0.12f};

    // ---- The controllers
    eng::Node& root = scene.CreateNode("GamePlayManager");
    root.tag = "GamePlayManager";
    GamePlayManager& battle = root.Add<GamePlayManager>();
    battle.allModelData = defs.allModelData;
    battle.customizeData = defs.customizeData;
    battle.choseTime = 8;
    battle.characterShowTime = 0.5f;
    battle.itemManager = &scene.CreateNode("ItemManager").Add<ItemManager>();
    battle.scoreManager = &scene.CreateNode("ScoreManager").Add<ScoreManager>();
    battle.gamePlaySound = &scene.CreateNode("GamePlaySound").Add<GamePlaySound>();
    CharacterManager& characters = scene.CreateNode("CharacterManager").Add<CharacterManager>();
    battle.characterManager = &characters;
    battle.deleteHolder = &scene.CreateNode("deleteHolder");

    // ---- The models: the player at the start, facing the camera; the opponent waits out of sight,
    // dressed, until the battle calls her to her spawn point beside the player.
    eng::Node& models = scene.CreateNode("Characters");
    Player& player = BuildPlayer(models);
    player.node().tag = "Player";
    player.node().SetPosition({0, 0, kStartZ});
    player.characterRender->SetLocalEulerAngles({0, 180, 0});
    player.cameraHolder->SetLocalPosition(kCameraHolder);
    Bot2& bot = BuildBot(models);
    bot.node().tag = "Bot";
    bot.node().SetPosition({kBotLane, 0, -60});
    if (defs.allModelData && !defs.allModelData->modelData.empty())
        bot.CallEquipModel(defs.allModelData->modelData.back(), true);
    battle.player = &player;
    battle.bot = &bot;
    characters.player = &player;
    player.WhoIsManager(characters);
    eng::Node& spawn = scene.CreateNode("botPos");
    spawn.SetPosition({kBotLane, 0, kStartPointZ - 0.2f});
    battle.botPos = {&spawn};
    eng::Node& win = scene.CreateNode("winPosition");
    win.SetPosition({kMiddle, 0, kWinZ});
    battle.winPosition = &win;

    // ---- The camera: at home it looks down the runway at her face; the start takes it into her holder.
    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.SetPosition({0.05f, 1.02f, kStartZ - 2.7f});
    cam.LookAt({0, 0.86f, kStartZ});
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.backgroundColor = {0.2f, 0.08f, 0.3f, 1};
    battle._playerCamera = &cam;
    battle.worldCam = &camera;
    battle.uiCam = &camera;
    auto& shake = scene.CreateNode("MyCameraShake").Add<MyCameraShake>();
    shake.camTransform = &cam;
    shake.shakeDuration = 0.3f;
    shake.shakeAmount = 0.05f;
    battle.myCameraShake = &shake;
    eng::Node& listener = scene.CreateNode("AudioListener");
    listener.SetActive(false);

    // ---- The runway: the stop line (a visible stripe and its hidden twin that shapes the trigger),
    // the start point, the crown, the bounds and the win confetti.
    eng::Node& lines = scene.CreateNode("MapManager");
    MapManager& map = lines.Add<MapManager>();
    map.gamePlay = &battle;
    auto& hide = lines.AddChild("lineRendererHide").Add<eng::LineRenderer>();
    hide.points = {{kLineLeft, 0.0f, kFirstLineZ}, {kLineRight, 0.0f, kFirstLineZ}};
    hide.SetEnabled(false);
    auto& show = lines.AddChild("lineRendererShow").Add<eng::LineRenderer>();
    show.points = {{kLineLeft, 0.012f, kFirstLineZ}, {kLineRight, 0.012f, kFirstLineZ}};
    show.width = 0.05f;
    show.color = {1, 0.55f, 0.9f, 1};
    map.lineRendererHide = &hide;
    map.lineRendererShow = &show;
    auto& lineTrigger = lines.Add<eng::BoxCollider>();
    lineTrigger.isTrigger = true;
    lineTrigger.SetEnabled(false);  // built when the player reaches the start point
    map.meshCollider = &lineTrigger;
    map.winEffect = {&Confetti(lines, "winEffectLeft", {kLineLeft - 0.3f, 0.1f, kWinZ}),
                     &Confetti(lines, "winEffectRight", {kLineRight + 0.3f, 0.1f, kWinZ})};
    battle.mapManager = &map;

    eng::Node& start = scene.CreateNode("StartPoint");
    start.SetPosition({kMiddle, 0, kStartPointZ});
    Trigger(start, {0, 0.75f, 0}, {2.6f, 1.5f, 0.1f});
    start.Add<CheckStartPoint>().mapManager = &map;

    eng::Node& crownNode = scene.CreateNode("CrownEvent");
    crownNode.SetPosition({0, 0, kCrownZ});
    Trigger(crownNode, {0, 0.75f, 0}, {0.6f, 1.5f, 0.1f});
    CrownEvent& crown = crownNode.Add<CrownEvent>();
    crown.gamePlayManager = &battle;
    crown.choseTime = 6;
    crown.crownEffect = &CrownSparkle(crownNode);
    battle.crownEvent = &crown;

    // Beyond the runway's sides and far end: a model knocked off in a finisher lands short of them.
    const std::pair<glm::vec3, glm::vec3> bounds[] = {
        {{-8.5f, 1, 12}, {3, 4, 48}}, {{7.5f, 1, 12}, {3, 4, 48}}, {{kMiddle, 1, 35}, {20, 4, 3}}};
    for (const auto& [at, size] : bounds) {
        eng::Node& volume = scene.CreateNode("MoveError");
        volume.SetPosition(at);
        Trigger(volume, {0, 0, 0}, size);
        volume.Add<MoveError>();
    }

    // ---- The name plates: the player's pink, the opponent's violet.
    auto& sprites = scene.world().Service<eng::ui::UiSystem>().sprites();
    battle.characterNameImg = {
        sprites.Svg("plate.player", kit::art::Plate("#ff8fd0", "#f0318e"), {120, 80}, {40, 40, 40, 40}),
        sprites.Svg("plate.bot", kit::art::Plate("#b99bff", "#7440f0"), {120, 80}, {40, 40, 40, 40})};

    // ---- The photo of a won battle, taken by its own camera; and the map banners.
    battle.screenshot = &BuildPhotoCamera(scene.CreateNode("ScreenshotHandler"));
    battle.bannerPopup = MapBannerContent();

    // ---- The screens.
    HomeScreens screens = BuildHomeScreens(scene, battle);
    battle.uiManager = &screens.ui;
    BuildRewardPopups(scene, screens.canvas, screens.ui, battle, defs);
    for (eng::Node* n : screens.uiItems) battle.uiItems.emplace_back(n);
    for (eng::Node* n : screens.uiItemsHolder) battle.uiItemsHolder.emplace_back(n);
    battle.uiItemPanel = &screens.uiItemPanel;
    battle.uiLockItemPanel = &screens.uiLockItemPanel;
    battle.uiAttackAnim = &screens.uiAttackAnim;
    battle.fakeLiveManager = &screens.fakeLiveManager;
    screens.fakeLiveManager.node().SetActive(false);
    battle.uiNextConceptHome = &screens.uiNextConceptHome;
    battle.mapBanner = &screens.mapBanner;
    battle.spawnPos = &screens.spawnPos;
    battle.walletPos = &screens.walletPos;
    battle.StarContent = &screens.starContent;
    battle.starEndPos = &screens.starEndPos;
    battle.rubyPrefab = screens.rubyPrefab;
    battle.starPrefab = screens.starPrefab;
    WireItemButtons(*battle.itemManager, screens);
    WireCrown(crown, screens.crownUI, defs);
    crownNode.SetActive(false);  // only live, special and replayed battles have a crown stop
    battle.itemPos = screens.itemPos;
    BuildEnvironmentLabel(screens.canvas);

    BuildLoadingOverlay(scene, battle, listener);

    // ---- The creative-mode tool, in development builds only.
    if (const auto* build = Tovan::BuildSettings::Instance();
        build && build->runtimeEnvironment == Tovan::RuntimeEnvironment::Development)
        BuildCreativeMode(scene, battle, defs.topicData);
}

}  // namespace scenes

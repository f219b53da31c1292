#include "scenes/queen/QueenScene.h"

#include <fmt/format.h>

#include "battle/character/CharacterManager.h"
#include "battle/character/Player.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/defs/GameDefinitions.h"
#include "foundation/flow/QueenEventFakeLoading.h"
#include "foundation/sound/SoundManager.h"
#include "progression/queen/QueenEventManager.h"
#include "progression/queen/QueenEventUIManager.h"
#include "progression/queen/QueenRoadProps.h"
#include "scenes/character/CharacterBuilder.h"
#include "scenes/connectivity/ConnectionPopups.h"
#include "scenes/kit/GameIcons.h"
#include "scenes/kit/Kit.h"
#include "scenes/kit/KitArt.h"
#include "scenes/kit/LoadingScreen.h"
#include "scenes/queen/QueenArt.h"
#include "scenes/queen/QueenPictures.h"
#include "scenes/queen/QueenRoad.h"

namespace scenes {
namespace {

using queen_art::Picture;
using queen_art::Sprites;

using glm::vec2;
using glm::vec3;

// The camera rides with her, in front of her and above, looking back up the road over her shoulder;
// high enough that her head stands below the queen's last line, whose place is lower than the others'.
constexpr vec3 kCameraAt{1.2f, 2.0f, 4.85f};
constexpr vec3 kCameraTurn{11.3f, 189.0f, 1.932f};

// ---- The screen

void BuildTopBar(eng::Node& canvas, QueenEventUIManager& ui, QueenEventManager& road) {
    eng::Node& title = canvas.AddChild("title");
    kit::Place(title, {0, 0}, {420, 120});
    kit::Pin(title, {0, 1}, {240, -95});
    kit::Title(title, "titleText", "Queen Road", {0, 0}, {420, 120}, 96);

    eng::Node& wallet = canvas.AddChild("rubyPanel");
    kit::Place(wallet, {0, 0}, {270, 100});
    kit::Pin(wallet, {1, 1}, {-170, -95});
    kit::Card(wallet).raycastTarget = false;
    Picture(wallet, "ruby", kit::GameIcon(wallet, "ruby"), {-92, 2}, {78, 70});
    ui.rubyTmp = &kit::Label(wallet, "rubyTmp", "0", {34, 0}, {170, 70}, 52, kit::kMagenta);

    // The road's progress: a bar from the start to the crown with a medal at each hundred.
    eng::Node& bar = canvas.AddChild("queenProgressBar");
    kit::Place(bar, {0, 0}, {820, 150});
    kit::Pin(bar, {0.5f, 1}, {0, -235});
    ui.queenProgressBar = &bar;
    auto& track = Picture(bar, "track",
                          Sprites(bar).Svg("kit.barTrack", kit::art::BarTrack(), {120, 60}, {30, 30, 30, 30}),
                          {0, 0}, {760, 44});
    track.type = eng::ui::Image::Type::Sliced;
    track.preserveAspect = false;
    auto& fill =
        Picture(bar, "fillProgress", Sprites(bar).Svg("queen.barFill", kit::art::BarFill(744, 30), {744, 30}),
                {0, 0}, {744, 30});
    fill.preserveAspect = false;
    fill.type = eng::ui::Image::Type::Filled;
    fill.fillMethod = eng::ui::Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    road.fillProgress = &fill;
    for (int k = 0; k <= 5; ++k) {
        const vec2 at{-372.0f + 148.8f * static_cast<float>(k), 0};
        Picture(bar, fmt::format("medalSocket{}", k),
                Sprites(bar).Svg(fmt::format("queen.medal{}.off", k), queen_art::Medal(k, false), {120, 120}),
                at, {k == 5 ? 128.0f : 104.0f, k == 5 ? 128.0f : 104.0f});
        auto& medal =
            Picture(bar, fmt::format("triggerMedal{}", k),
                    Sprites(bar).Svg(fmt::format("queen.medal{}", k), queen_art::Medal(k, true), {120, 120}),
                    at, {k == 5 ? 128.0f : 104.0f, k == 5 ? 128.0f : 104.0f});
        medal.type = eng::ui::Image::Type::Filled;
        medal.fillMethod = eng::ui::Image::FillMethod::Radial360;
        medal.fillAmount = 0;
        road.triggerMedals.emplace_back(&medal);
    }
}

/// The queen's speech box. The box itself is drawn mirrored (its scale runs from (-1, 1, 1)), so its
/// content is mirrored once more to read the right way.
void BuildTextBox(eng::Node& canvas, QueenEventUIManager& ui) {
    eng::Node& holder = canvas.AddChild("textBoxHolder");
    kit::Place(holder, {0, 0}, {10, 10});
    // Hung from the top, so that x -540 is the middle and the box keeps its place under the medals on
    // every screen; a little higher than a 9:16 screen's bottom, so that the last line, lower down,
    // still clears her head.
    kit::Pin(holder, {0.5f, 1}, {540, -1840});
    eng::Node& box = holder.AddChild("textBox");
    kit::Place(box, {-540, 1440}, {880, 300});
    box.SetLocalScale({-1, 1, 1});
    eng::Node& content = box.AddChild("content");
    kit::Place(content, {0, 0}, {880, 300});
    content.SetLocalScale({-1, 1, 1});
    eng::Node& bubble = kit::Panel(content, "bubble", {70, 0}, {760, 212});
    auto& line = kit::Label(bubble, "text", "", {40, 0}, {640, 184}, 46, kit::kPlum);
    line.alignment = eng::ui::Alignment::Left;
    ui.text = &line;
    Picture(content, "queen", Sprites(content).Svg("queen.portrait", queen_art::QueenPortrait(), {240, 260}),
            {-330, 6}, {210, 228});
    box.SetActive(false);
    ui.textBox = &box;
}

/// The progress panel, drawn at twice its units: in at x -500, away to the left at -1000, waiting to the
/// right at 0, each a screen's width apart.
void BuildProgressPanel(eng::Node& canvas, QueenEventUIManager& ui) {
    eng::Node& holder = canvas.AddChild("progressHolder");
    kit::Place(holder, {0, 0}, {10, 10});
    kit::Pin(holder, {0.5f, 0}, {1000, 610});  // clear of the native panel below
    holder.SetLocalScale(2.0f);
    eng::Node& panel = kit::Panel(holder, "uiNormalProgress", {0, 0}, {420, 196});
    ui.uiNormalProgress = &panel;
    panel.SetActive(false);  // until the road calls it in
    kit::Label(panel, "line", "Climb to the crown!", {0, 64}, {380, 38}, 28, kit::kMagenta);
    auto& ad = kit::AdButton(panel, "uiNormalBtn", "", {0, 8}, {260, 68});
    ui.adStarTmp =
        &kit::Label(ad.node(), "adStarTmp", "+0", {-6, 5}, {130, 46}, 32, kit::kWhite, 3, kit::kGoldDark);
    Picture(ad.node(), "star", Sprites(ad.node()).Svg("queen.star", queen_art::Star(), {100, 100}), {66, 5},
            {40, 40});
    kit::Wire(ad, ui, &QueenEventUIManager::OnClickAddStartByAds);
    ad.node().SetActive(false);
    ui.uiNormalBtn = &ad.node();
    auto& decline = kit::TextButton(panel, "uiNoThanksBtn", "No thanks", {0, -58}, kit::kPlum);
    decline.node().SetLocalScale(0.6f);
    kit::Wire(decline, ui, &QueenEventUIManager::OnClickGoHome);
    decline.node().SetActive(false);
    ui.uiNoThanksBtn = &decline.node();
    auto& battle = kit::PinkButton(panel, "uiNormalNewBattleBtn", "New battle", {0, -14}, {280, 84});
    kit::Wire(battle, ui, &QueenEventUIManager::OnClickGoHome);
    battle.node().SetActive(false);
    ui.uiNormalNewBattleBtn = &battle.node();
}

void BuildCongrats(eng::Node& canvas, QueenEventUIManager& ui) {
    // The header comes down to y 800 of a holder hung from the top: over the medals, just under the title,
    // and above the queen's last line.
    eng::Node& holder = canvas.AddChild("congratsHolder");
    kit::Place(holder, {0, 0}, {10, 10});
    kit::Pin(holder, {0.5f, 1}, {0, -1120});
    eng::Node& header = holder.AddChild("uiCongratsHeader");
    kit::Place(header, {0, 1900}, {900, 380});
    kit::Panel(header, "banner", {0, -15}, {980, 336});
    kit::Title(header, "title", "Congratulations!", {0, 66}, {900, 140}, 116);
    auto& tag = Picture(header, "uiCongratsImg", nullptr, {0, -98}, {440, 165});
    ui.uiCongratsImg = &tag;
    ui.uiCongratsHeader = &header;
    eng::Node& foot = canvas.AddChild("congratsFoot");
    kit::Place(foot, {0, 0}, {10, 10});
    kit::Pin(foot, {0.5f, 0}, {0, 580});
    auto& button = kit::PinkButton(foot, "uiCongratsBtn", "Continue", {0, 0}, {560, 180});
    kit::Wire(button, ui, &QueenEventUIManager::OnClickGoHome);
    button.node().SetLocalScale(0.0f);
    button.node().SetActive(false);
    ui.uiCongratsBtn = &button.node();
}

QueenEventFakeLoading& BuildLoadingOverlay(eng::Scene& scene, QueenEventManager& road, eng::Node& listener) {
    const kit::LoadingScreen screen = kit::BuildLoadingScreen(scene, "To the Queen Road...");
    // Opaque edge to edge: the road being built behind it, every stand still at the start, is not drawn.
    screen.canvas.Get<eng::ui::Canvas>()->coversScreen = true;
    auto& overlay = scene.CreateNode("QueenEventFakeLoading").Add<QueenEventFakeLoading>();
    overlay.fakeLoadingCanvas = &screen.canvas;
    overlay.fakeFill = &screen.fill;
    overlay.mainAudioListener = &listener;
    overlay.queenEventManager = &road;
    return overlay;
}

/// Sparkles round her feet as she vanishes and comes back.
eng::ParticleSystem& TeleportEffect(eng::Node& parent) {
    auto& p = parent.AddChild("teleportEffect").Add<eng::ParticleSystem>();
    p.node().SetLocalPosition({0, 0.1f, 0});
    p.playOnAwake = false;
    p.looping = false;
    p.duration = 0.8f;
    p.rateOverTime = 0;
    p.bursts = {{0, 50}, {0.25f, 40}};
    p.shape = eng::ParticleSystem::Shape::Circle;
    p.radius = 0.35f;
    p.coneAngle = 10;
    p.sprite = eng::ParticleSystem::Sprite::Star;
    p.startLifetime = {0.6f, 1.1f};
    p.startSpeed = {1.0f, 2.2f};
    p.startSize = {0.05f, 0.11f};
    p.startColor = {1, 0.55f, 0.9f, 1};
    p.startColor2 = {1, 0.95f, 0.6f, 1};
    p.orbit = 180;
    p.sizeOverLife = {{0, 0.3f}, {0.25f, 1}, {1, 0}};
    p.simulationSpace = eng::ParticleSystem::Space::World;
    return p;
}

}  // namespace

void BuildQueenScene(eng::Scene& scene, const GameDefinitions& defs,
                     std::shared_ptr<const QueenEventTextBox> lines) {
    eng::World& world = scene.world();
    world.Service<eng::Renderer>().ambientColor = {0.22f, 0.14f, 0.26f};

    // ---- The road controller and its stands.
    eng::Node& root = scene.CreateNode("QueenEventManager");
    root.tag = "QueenEventManager";
    auto& road = root.Add<QueenEventManager>();
    road.allModelData = defs.allModelData;
    road.queenEventData = defs.queenEventData;
    const QueenRoadTemplates templates = MakeQueenRoadTemplates();
    road.roadPrefab.assign(std::begin(templates.road), std::end(templates.road));
    road.startPointPrefab = templates.startPoint;
    road.middlePointPrefab = templates.middlePoint;
    road.lastPointPrefab = templates.lastPoint;
    auto& sprites = world.Service<eng::ui::UiSystem>().sprites();
    for (int i = 0; i < queen_art::kRivals; ++i) {
        road.randomModelImg.push_back(
            sprites.Svg(fmt::format("queen.rival{}", i), queen_art::RivalPortrait(i), {200, 240}));
        road.randomModelName.emplace_back(queen_art::kRivalNames[i]);
    }

    // ---- The player, and the camera that rides with her.
    CharacterManager& characters = scene.CreateNode("CharacterManager").Add<CharacterManager>();
    Player& player = BuildPlayer(scene.CreateNode("Characters"));
    player.node().tag = "Player";
    characters.player = &player;
    player.WhoIsManager(characters);
    road.characterManager = &characters;
    road.cameraHolder = player.cameraHolder;
    road.teleportEffect = &TeleportEffect(player.node());

    eng::Node& cam = scene.CreateNode("Main Camera");
    cam.tag = "MainCamera";
    cam.SetLocalPosition(kCameraAt);
    cam.SetLocalEulerAngles(kCameraTurn);
    auto& camera = cam.Add<eng::Camera>();
    camera.fieldOfView = 60;
    camera.farClip = 400;
    camera.backgroundColor = {0.3f, 0.12f, 0.42f, 1};
    road.mainCamera = &cam;
    auto& view = root.Add<QueenRoadView>();
    view.road = &road;
    view.eye = &cam;
    eng::Node& listener = scene.CreateNode("AudioListener");
    listener.SetActive(false);

    eng::Node& key = scene.CreateNode("key light");
    key.SetEulerAngles({40, 200, 0});
    auto& light = key.Add<eng::Light>();
    light.color = {1.0f, 0.96f, 0.94f};
    light.intensity = 1.0f;

    // ---- The screen.
    eng::Node& canvas = kit::ScreenCanvas(scene, "QueenEventCanvas");
    auto& ui = canvas.Add<QueenEventUIManager>();
    ui.queenEventManager = &road;
    ui.textData = std::move(lines);
    road.uiManager = &ui;
    BuildTextBox(canvas, ui);
    BuildTopBar(canvas, ui, road);
    BuildProgressPanel(canvas, ui);
    BuildCongrats(canvas, ui);
    BuildCheckingInternetManager(scene);

    BuildLoadingOverlay(scene, road, listener);
}

}  // namespace scenes
